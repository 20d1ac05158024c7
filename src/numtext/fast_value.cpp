// The value of a coefficient text by one 64×128-bit product, with the
// step-by-step reference as the fallback wherever the two could differ and
// for long texts. The digits are read here again, eight at a time, rather than
// by the reference's reader, so that the differential tests check this reader
// against that one too.
//
// Why the result is the reference's. The reference rounds up to six times
// before it rounds to double: up to three factors 10^±j and the three products,
// each to a 64-bit significand, each with a relative error of at most 2^-64.
// Its scaled value R therefore lies within (1 + 2^-64)^6 − 1 < 6.000001 × 2^-64
// of the exact x = M × 10^E, relatively, and so within 6.000001 steps of a
// 64-bit significand in x's binade, since x is below 2^64 such steps.
// R rounds to the same double as x unless a midpoint between two doubles lies
// between them (the midpoint above the largest double, where infinity begins,
// included). In steps of the 64-bit significand the midpoints lie where its
// low eleven bits read 1024; the ends of the binade are doubles themselves, at
// least 512 steps from any midpoint. The product below falls short of x by
// less than 2^-60 of a step, so with s the low eleven bits of its significand
// x lies from s to below s + 1 + 2^-60: farther than 6.000001 from 1024 when
// s <= 1016 or s >= 1031. From 1017 to 1030 the reference decides.
#include <bit>
#include <cstdint>

#include "numtext/digit_chunks.hpp"
#include "numtext/fast_paths.hpp"
#include "numtext/ieee754.hpp"
#include "numtext/numtext.hpp"
#include "numtext/reference.hpp"
#include "numtext/wide_multiply.hpp"
#include "numtext/wide_powers_of_ten.hpp"

namespace tapsplit {
namespace {

// The low eleven bits of a normal double's 64-bit significand, rounded off.
constexpr std::uint64_t dropped_bits = (std::uint64_t{1} << ieee754::double_to_extended_shift) - 1;
constexpr std::uint64_t dropped_half = std::uint64_t{1} << (ieee754::double_to_extended_shift - 1);
constexpr std::uint64_t undecided_from = 1017;
constexpr std::uint64_t undecided_to = 1030;
static_assert(dropped_half == 1024, "the midpoints the undecided range lies around");

// Appends the digits at p to `digits` eight characters at a time; false where
// a word would reach past the buffer. Past 19 digits `digits` wraps, which the
// caller detects from the counts.
[[gnu::always_inline]] inline bool append_run(std::uint64_t& digits, const char*& p, const char* last_word) {
    for (;;) {
        if (p > last_word) return false;
        const std::uint64_t word = load_eight(p);
        const int count = leading_digit_count(word);
        if (count == 0) return true;
        digits = digits * small_powers_of_ten.power[count] + value_of_first_digits(word, count);
        p += count;
        if (count < 8) return true;
    }
}

// How many of the `length` digits at the start of `word` are zeros; 8 for a
// run of eight zeros or more that goes on past the word, which the caller
// cannot count.
int leading_zeros_within(std::uint64_t word, int length) {
    const int zeros = leading_zero_digit_count(word);
    return zeros < length ? zeros : length;
}

// The decimal form of a number buffer as the scan stores it, when it has at
// most 19 significant digits and every word read lies inside the buffer; false
// otherwise (long texts, eight leading zeros or more, exponents of eight digits
// or more, characters the scan never stores), and the reference reads it.
// The leading zeros are counted from the words themselves, so that they do not
// wait for the digits' value.
[[gnu::always_inline]] inline bool read_short_decimal_form(const NumberBuffer& number, DecimalForm& decimal) {
    const char* p = number.text;
    const char* const last_word = number.text + sizeof number.text - 8;
    const bool negative = *p == '-';
    p += negative;
    // All digits of the text, leading zeros too: their value is exact while
    // the digits from the first that is not zero number 19 or fewer.
    std::uint64_t digits = 0;
    const char* const whole = p;
    const std::uint64_t first_whole = load_eight(whole);
    if (!append_run(digits, p, last_word)) return false;
    const int whole_length = static_cast<int>(p - whole);
    int leading_zeros = leading_zeros_within(first_whole, whole_length);
    if (leading_zeros == 8 && whole_length > 8) return false;
    int fraction_length = 0;
    std::uint64_t first_fraction = 0;
    if (*p == '.') {
        const char* const fraction = ++p;
        if (fraction > last_word) return false;
        first_fraction = load_eight(fraction);
        if (!append_run(digits, p, last_word)) return false;
        fraction_length = static_cast<int>(p - fraction);
    }
    if (leading_zeros == whole_length) {
        const int zeros = leading_zeros_within(first_fraction, fraction_length);
        if (zeros == 8 && fraction_length > 8) return false;
        leading_zeros += zeros;
    }
    int exponent = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        const bool exponent_negative = *p == '-';
        p += exponent_negative;
        if (p > last_word) return false;
        const std::uint64_t word = load_eight(p);
        const int length = leading_digit_count(word);
        if (length == 8) return false;
        if (length > 0) exponent = static_cast<int>(value_of_first_digits(word, length));
        if (exponent_negative) exponent = -exponent;
        p += length;
    }
    if (*p != '\0') return false;

    const int significant = whole_length + fraction_length - leading_zeros;
    if (significant > 19) return false;  // the digits' word has wrapped
    if (significant == 0) {
        decimal = {0, 0, negative};
        return true;
    }
    // The first eighteen significant digits; a nineteenth is dropped.
    const std::uint64_t significand =
        significant > max_significant_digits
            ? digits / 10
            : digits * small_powers_of_ten.power[max_significant_digits - significant];
    decimal = {significand,
               held_decimal_form_exponent(exponent + whole_length - leading_zeros - max_significant_digits),
               negative};
    return true;
}

}  // namespace

namespace {

[[gnu::always_inline]] inline bool value_if_clear(DecimalForm decimal, double& value) {
    if (decimal.significand == 0 || decimal.exponent < smallest_fast_value_exponent ||
        decimal.exponent > largest_fast_value_exponent) {
        return false;
    }
    const int shift = std::countl_zero(decimal.significand);
    const std::uint64_t m = decimal.significand << shift;
    const WidePowerOfTen& power = wide_power_of_ten(decimal.exponent);
    // floor(m × power / 2^64), from 2^126 up: the exact product lies less than
    // two units above it.
    uint128 top = multiply_wide(m, power.high) + high_half(multiply_wide(m, power.low));
    const unsigned short_product = static_cast<unsigned>(high_half(top) >> 63) ^ 1;
    top <<= short_product;
    // x = top × 2^(leading − 127), the leading bit of x being 2^leading.
    const int leading =
        wide_power_of_ten_exponent(decimal.exponent) + 127 + 64 - shift - static_cast<int>(short_product);
    if (leading < ieee754::min_normal_exponent || leading > ieee754::max_exponent)
        return false;  // subnormal or beyond the range

    const std::uint64_t significand = high_half(top);
    const std::uint64_t dropped = significand & dropped_bits;
    if (dropped >= undecided_from && dropped <= undecided_to) return false;
    // The implicit bit adds one to the exponent field; a carry out of the
    // significand moves it on by one more, up to infinity's field if need be.
    const std::uint64_t kept = (significand >> ieee754::double_to_extended_shift) +
                               static_cast<std::uint64_t>(dropped > dropped_half);
    const std::uint64_t field_base = static_cast<std::uint64_t>(leading + ieee754::exponent_bias - 1)
                                     << ieee754::fraction_bits;
    value = std::bit_cast<double>(ieee754::sign_bits(decimal.negative) | (field_base + kept));
    return true;
}

}  // namespace

bool fast_value(DecimalForm decimal, double& value) { return value_if_clear(decimal, value); }

double coefficient_value(const NumberBuffer& number) {
    DecimalForm decimal{};
    if (read_short_decimal_form(number, decimal)) {
        if (decimal.significand == 0) return std::bit_cast<double>(ieee754::sign_bits(decimal.negative));
        double value = 0;
        if (value_if_clear(decimal, value)) return value;
    }
    return reference_coefficient_value(number);
}

}  // namespace tapsplit
