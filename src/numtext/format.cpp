// The exponent-form text by one 64×128-bit product, with the step-by-step
// scaling as the fallback within a proven distance of a rounding point.
//
// The two roundings of the text fold into one: with t the value scaled to
// [1/10, 1) and k its decimal exponent, the sixteen digits are
// D = floor((t + 922 × 2^-64) × 10^16) and the ten are floor(D / 10^6 + 1/2),
// which is floor(y) for y = t × 10^10 + 922 × 10^10 × 2^-64 + 1/2. Below, y is
// formed from t × 10^10 = a × 10^(10 − k), taken from one wide product, as a
// fixed-point number with 64 fraction bits, at most three units of 2^-64 below
// its exact value (and its tenth, below, at most 0.3 units).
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
// Where the estimate of k is one short, y is read from the same product, which
// is then ten times t × 10^10: its tenth falls short by less than 0.3 units.
// A line of the radix-2 file is written straight from the ten digits: the
// first two and the point from a table, the other eight as one word of
// characters, and the exponent with the space and the CR LF after it as one
// word from a table. Where the shortcut hands over, and for zeros and the
// infinities, the line is the reference's text and its tail.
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

// Where the decimal exponent from the power of two is one short, the product
// is ten times t × 10^10, and its tenth is taken: the bias and the half are
// added ten times over, then the whole part divided by 10.
constexpr uint128 tenfold_bias_and_half = static_cast<uint128>(bias_and_half) * 10;

// fast_ten_digits, inlined where the text and the line are written.
[[gnu::always_inline]] inline bool ten_digits_if_clear(double value, TenDigits& ten) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    if ((bits << 1) == 0 || ieee754::exponent_field(bits) == ieee754::exponent_field_max) return false;
    const Extended a = extended_from_double(value);
    // 10^(k − 1) <= 2^a.exponent <= a: k is this or one more, and then
    // a × 10^(10 − k) comes out at 10^10 or above. Both are read from the one
    // product; which of the two it is follows the taps' size, which changes
    // slowly along a filter, so that the branch on it is seldom mispredicted.
    const int k = floor_log10_of_power_of_two(a.exponent) + 1;
    const uint128 y = scaled_fixed_point(a.significand, a.exponent, 10 - k);
    const bool one_short = high_half(y) >= ten_to_the(10);
    const uint128 rounded = y + (one_short ? tenfold_bias_and_half : uint128{bias_and_half});
    const std::uint64_t whole = high_half(rounded);
    const std::uint64_t low = low_half(rounded);
    if (!one_short) {
        if (low < undecided_distance || low > 0 - undecided_distance) return false;
        ten = {whole, k};
        return true;
    }
    // The fraction of the tenth is (r × 2^64 + L) / 10, with r the whole part's
    // remainder and L the low half: below the distance where r is 0 and L below
    // ten times the distance, above 2^64 less the distance where r is 9 and L
    // above 2^64 less ten times the distance.
    const std::uint64_t tenth = whole / 10;
    const std::uint64_t remainder = whole - tenth * 10;
    constexpr std::uint64_t tenfold_distance = undecided_distance * 10;
    if ((remainder == 0 && low < tenfold_distance) || (remainder == 9 && low > 0 - tenfold_distance))
        return false;
    ten = {tenth, k + 1};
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
    // digits / 10^8 as (digits / 2^8) / 5^8, a quotient of 32-bit words.
    const std::uint64_t first_two = static_cast<std::uint32_t>(digits >> 8) / 390625U;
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
