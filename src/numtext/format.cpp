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
//
// The scaling's k is found exactly, from the power of ten in a's binade, so
// that one product serves every value. A line of the radix-2 file is written
// straight from the ten digits: the first two and the point from a table, the
// other eight as one word of characters, and the exponent with the space and
// the CR LF after it as one word from a table. Where the shortcut hands over,
// and for zeros and the infinities, the line is the reference's text and its
// tail.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <tapsplit/numtext.hpp>
#include "numtext/digit_chunks.hpp"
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
    // by 29 to 36 places for every double: within one half of the product.
    const auto shift = static_cast<unsigned>(-(exponent + wide_power_of_ten_exponent(e) + 65));
    const std::uint64_t high = high_half(top);
    return (static_cast<uint128>(high >> shift) << 64) | ((high << (64 - shift)) | (low_half(top) >> shift));
}

// The powers of ten that a 64-bit significand holds exactly, 10^0 to 10^27
// (5^27 < 2^64); every other one lies strictly between two such significands.
constexpr int largest_exact_wide_power_of_ten = 27;

// The k with 10^(k − 1) <= a < 10^k, for a = m × 2^(exponent − 63) with bit 63
// of m set. From 10^(k0 − 1) <= 2^exponent < 10^k0 it is k0, or k0 + 1 where
// 10^k0 lies in a's binade and a reaches it. There 10^k0 = (high + f) ×
// 2^(exponent − 63) with 0 <= f < 1, f = 0 for the exact powers alone, so a
// reaches it where m >= high, or m > high for the others. Taken without a
// branch: which way it goes is as good as random from one tap to the next.
[[gnu::always_inline]] inline int decimal_exponent_of(std::uint64_t m, int exponent) {
    const int k = floor_log10_of_power_of_two(exponent) + 1;
    const WidePowerOfTen& power = wide_power_of_ten(k);
    const bool same_binade = wide_power_of_ten_exponent(k) + 127 == exponent;
    const std::uint64_t exact = static_cast<unsigned>(k) <= largest_exact_wide_power_of_ten;
    return k + static_cast<int>(same_binade & (m > power.high - exact));
}

// fast_ten_digits, inlined where the text and the line are written.
[[gnu::always_inline]] inline bool ten_digits_if_clear(double value, TenDigits& ten) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    if ((bits << 1) == 0 || ieee754::exponent_field(bits) == ieee754::exponent_field_max) return false;
    const Extended a = extended_from_double(value);
    // With 10^(k − 1) <= a < 10^k, t = a × 10^-k lies in [1/10, 1), and
    // y = t × 10^10 + the bias and the half from 10^9 to 10^10 + 1/2 + 2^-31.
    const int k = decimal_exponent_of(a.significand, a.exponent);
    uint128 y = scaled_fixed_point(a.significand, a.exponent, 10 - k);
    y += bias_and_half;
    const std::uint64_t fraction = low_half(y);
    if (fraction < undecided_distance || fraction > 0 - undecided_distance) return false;
    ten = {high_half(y), k};
    return true;
}

// The exponents of the first digit of a finite double that is not zero: from
// the smallest subnormal, 4.940656458e-324, to the largest double, 1.797693135e+308.
constexpr int smallest_written_exponent = -324;
constexpr int largest_written_exponent = 308;
constexpr std::size_t tail_bytes = 8;

// "e-324 \r\n" to "e+308 \r\n", eight bytes each.
struct ExponentTails {
    char text[(largest_written_exponent - smallest_written_exponent + 1) * tail_bytes];
};
constexpr ExponentTails make_exponent_tails() {
    ExponentTails t{};
    for (int e = smallest_written_exponent; e <= largest_written_exponent; ++e) {
        char* tail = t.text + static_cast<std::size_t>(e - smallest_written_exponent) * tail_bytes;
        const int magnitude = e < 0 ? -e : e;
        tail[0] = 'e';
        tail[1] = e < 0 ? '-' : '+';
        tail[2] = static_cast<char>('0' + magnitude / 100);
        tail[3] = static_cast<char>('0' + magnitude / 10 % 10);
        tail[4] = static_cast<char>('0' + magnitude % 10);
        tail[5] = ' ';
        tail[6] = '\r';
        tail[7] = '\n';
    }
    return t;
}
constexpr ExponentTails exponent_tails = make_exponent_tails();

// The first two of the ten digits with the point between them, "1.0" to
// "9.9", four bytes each: the fourth is written over by the next digits.
constexpr std::size_t head_bytes = 4;
struct LineHeads {
    char text[100 * head_bytes];
};
constexpr LineHeads make_line_heads() {
    LineHeads t{};
    for (std::size_t i = 10; i < 100; ++i) {
        t.text[head_bytes * i] = static_cast<char>('0' + i / 10);
        t.text[head_bytes * i + 1] = '.';
        t.text[head_bytes * i + 2] = static_cast<char>('0' + i % 10);
    }
    return t;
}
constexpr LineHeads line_heads = make_line_heads();

constexpr std::string_view zero_line = "0.000000000e+000 \r\n";

// The space and the line end after a text.
constexpr std::string_view line_tail = " \r\n";

// The lines the shortcut leaves: zeros, infinities and the values it hands
// over. Apart from the shortcut, so that its registers and calls cost that
// nothing.
[[gnu::noinline]] std::size_t line_without_shortcut(double value, char* out) {
    if ((std::bit_cast<std::uint64_t>(value) << 1) == 0) {
        zero_line.copy(out, zero_line.size());
        return zero_line.size();
    }
    const std::size_t length = reference_format_coefficient(value, out);
    line_tail.copy(out + length, line_tail.size());
    return length + line_tail.size();
}

}  // namespace

bool fast_ten_digits(double value, TenDigits& ten) { return ten_digits_if_clear(value, ten); }

std::size_t format_coefficient(double value, char* out) {
    TenDigits ten{};
    if (ten_digits_if_clear(value, ten)) {
        return write_ten_digits(out, ieee754::sign_of(std::bit_cast<std::uint64_t>(value)), ten.digits,
                                ten.exponent);
    }
    return reference_format_coefficient(value, out);
}

std::size_t format_coefficient_line(double value, char* out) {
    TenDigits ten{};
    if (!ten_digits_if_clear(value, ten)) [[unlikely]]
        return line_without_shortcut(value, out);

    // As write_ten_digits lays them out: a carry out of the tenth digit moves
    // the exponent on.
    const bool carried = ten.digits == ten_to_the(10);
    const std::uint64_t digits = ten.digits - (carried ? ten_to_the(10) - ten_to_the(9) : 0);
    const int exponent = ten.exponent - 1 + static_cast<int>(carried);
    const std::size_t negative = ieee754::sign_of(std::bit_cast<std::uint64_t>(value));
    out[0] = '-';
    char* const p = out + negative;
    // The first two digits and the point from a table, the other eight as one
    // word, and the exponent with the space and CR LF after it as another: each
    // store overlaps the next, and none waits on one before it.
    const std::uint64_t first_two = digits / ten_to_the(8);
    const auto other_eight = static_cast<std::uint32_t>(digits - first_two * ten_to_the(8));
    std::memcpy(p, line_heads.text + head_bytes * first_two, head_bytes);
    store_eight(p + 3, eight_digit_characters(other_eight));
    std::memcpy(
        p + 11,
        exponent_tails.text + static_cast<std::size_t>(exponent - smallest_written_exponent) * tail_bytes,
        tail_bytes);
    return negative + 11 + tail_bytes;
}

}  // namespace tapsplit
