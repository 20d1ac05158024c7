// The exponent-form text by one 64×128-bit product, with the step-by-step
// scaling as the fallback within a proven distance of a rounding point.
//
// The two roundings of the text fold into one: with t the value scaled to
// [1/10, 1) and k its decimal exponent, the sixteen digits are
// D = floor((t + 922 × 2^-64) × 10^16) and the ten are floor(D / 10^6 + 1/2),
// which is floor(y) for y = t × 10^10 + 922 × 10^10 × 2^-64 + 1/2. Below, y is
// formed from t × 10^10 = a × 10^(10 − k), taken from one wide product, as a
// fixed-point number with 64 fraction bits, at most three units of 2^-64 below
// its exact value.
//
// Why the digits are the reference's. The reference forms t with up to eight
// roundings to a 64-bit significand (three factors, three products, and the
// tenth and its product where its estimate of k was one short), each with a
// relative error of at most 2^-64; so its t × 10^10, below 10^10, lies within
// 10^10 × ((1 + 2^-64)^8 − 1) < 8.0000001 × 10^10 × 2^-64 of the exact value,
// and its floor(y) is the same unless y lies that close to an integer. With
// the three units of the product, a fraction of y from 2^37 to 2^64 − 2^37
// units of 2^-64 is far enough. Where the reference's t ends up at or above
// 1 − 922 × 2^-64 it moves on to k + 1; that happens only where the exact t is
// within 10^-15 of 1, where both forms read 1.000000000 times the same power.
#include <bit>
#include <cstdint>

#include <tapsplit/numtext.hpp>
#include "numtext/extended.hpp"
#include "numtext/fast_paths.hpp"
#include "numtext/ieee754.hpp"
#include "numtext/log10_estimate.hpp"
#include "numtext/reference.hpp"
#include "numtext/sixteen_digits.hpp"
#include "numtext/small_powers_of_ten.hpp"
#include "numtext/wide_multiply.hpp"
#include "numtext/wide_powers_of_ten.hpp"

namespace tapsplit {
namespace {

// The digit bias times 10^10, and the half of the ten-digit rounding, in units
// of 2^-64.
constexpr std::uint64_t bias_and_half = digit_bias * ten_to_the(10) + (std::uint64_t{1} << 63);
// The exponents of a finite non-zero double's magnitude, subnormals normalised,
// lie inside the estimate's domain.
static_assert(ieee754::subnormal_step_exponent >= -log10_estimate_domain &&
              ieee754::max_exponent <= log10_estimate_domain);
// How close to an integer y may come before the reference decides.
constexpr std::uint64_t undecided_distance = std::uint64_t{1} << 37;

// floor(a × 10^e × 2^64), up to three units short, for a = m × 2^(exponent − 63)
// with bit 63 of m set, where the result lies below 2^99.
uint128 scaled_fixed_point(std::uint64_t m, int exponent, int e) {
    const WidePowerOfTen& power = wide_power_of_ten(e);
    const uint128 top = multiply_wide(m, power.high) + high_half(multiply_wide(m, power.low));
    // a × 10^e × 2^64 = top × 2^(exponent + wide exponent + 65), a shift right
    // by 29 to 36 places for every double.
    return top >> -(exponent + wide_power_of_ten_exponent(e) + 65);
}

}  // namespace

bool fast_ten_digits(double value, TenDigits& ten) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    if ((bits << 1) == 0 || ieee754::exponent_field(bits) == ieee754::exponent_field_max) return false;
    const Extended a = extended_from_double(value);
    // 10^(k − 1) <= 2^a.exponent <= a: k is this or one more, and then
    // a × 10^(10 − k) comes out at 10^10 or above.
    int k = floor_log10_of_power_of_two(a.exponent) + 1;
    uint128 y = scaled_fixed_point(a.significand, a.exponent, 10 - k);
    if (high_half(y) >= ten_to_the(10)) {
        ++k;
        y = scaled_fixed_point(a.significand, a.exponent, 10 - k);
    }
    y += bias_and_half;
    const std::uint64_t fraction = low_half(y);
    if (fraction < undecided_distance || fraction > 0 - undecided_distance) return false;
    ten = {high_half(y), k};
    return true;
}

std::size_t format_coefficient(double value, char* out) {
    TenDigits ten{};
    if (fast_ten_digits(value, ten)) {
        return write_ten_digits(out, ieee754::sign_of(std::bit_cast<std::uint64_t>(value)), ten.digits,
                                ten.exponent);
    }
    return reference_format_coefficient(value, out);
}

}  // namespace tapsplit
