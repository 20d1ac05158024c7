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
#include "numtext/numtext.hpp"
#include "numtext/reference.hpp"
#include "numtext/wide_multiply.hpp"
#include "numtext/wide_powers_of_ten.hpp"

namespace tapsplit {
namespace {

// The low eleven bits of a normal double's 64-bit significand, rounded off.
constexpr std::uint64_t dropped_bits = 0x7FF;
constexpr std::uint64_t dropped_half = 0x400;
constexpr std::uint64_t undecided_from = 1017;
constexpr std::uint64_t undecided_to = 1030;

constexpr int significant_digits = 18;
constexpr int largest_exponent = 314;
constexpr int smallest_exponent = -346;

constexpr auto small_powers_of_ten = [] {
    struct {
        std::uint64_t power[significant_digits + 1];
    } t{};
    std::uint64_t p = 1;
    for (int i = 0; i <= significant_digits; ++i, p *= 10) t.power[i] = p;
    return t;
}();

// The significand as the digits go by: leading zeros counted, then up to
// eighteen digits taken, the rest dropped.
struct Significand {
    std::uint64_t digits = 0;
    int taken = 0;
    int leading_zeros = 0;
    bool started = false;

    // The first `count` (0 to 8) characters of `word` are digits.
    void take(std::uint64_t word, int count) {
        if (!started) {
            int zeros = leading_zero_digit_count(word);
            if (zeros > count) zeros = count;
            leading_zeros += zeros;
            if (zeros == count) return;
            started = true;
            word >>= 8 * zeros;
            count -= zeros;
        }
        const int room = significant_digits - taken;
        const int kept = count < room ? count : room;
        if (kept == 0) return;
        digits = digits * small_powers_of_ten.power[kept] + value_of_first_digits(word, kept);
        taken += kept;
    }
};

// Reads the run of digits at p eight characters at a time; false where the
// run reaches so far into the buffer that a word would not fit.
bool take_run(Significand& significand, const char*& p, const char* last_word) {
    for (;;) {
        if (p > last_word) return false;
        const std::uint64_t word = load_eight(p);
        const int count = leading_digit_count(word);
        significand.take(word, count);
        p += count;
        if (count < 8) return true;
    }
}

// The decimal form of a number buffer as the scan stores it, with every
// eight-character word read whole inside the buffer; false for a text that
// reaches near the buffer's end, an exponent of eight digits or more, or
// characters the scan never stores, all of which the reference reads.
bool read_short_decimal_form(const NumberBuffer& number, DecimalForm& decimal) {
    const char* p = number.text;
    const char* const last_word = number.text + sizeof number.text - 8;
    const bool negative = *p == '-';
    p += negative;
    Significand significand;
    const char* const whole = p;
    if (!take_run(significand, p, last_word)) return false;
    const int whole_length = static_cast<int>(p - whole);
    if (*p == '.') {
        ++p;
        if (!take_run(significand, p, last_word)) return false;
    }
    int exponent = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        const bool exponent_negative = *p == '-';
        p += exponent_negative;
        if (p > last_word) return false;
        const std::uint64_t word = load_eight(p);
        const int count = leading_digit_count(word);
        if (count == 8) return false;
        if (count > 0) exponent = static_cast<int>(value_of_first_digits(word, count));
        if (exponent_negative) exponent = -exponent;
        p += count;
    }
    if (*p != '\0') return false;
    if (!significand.started) {
        decimal = {0, 0, negative};
        return true;
    }
    int decimal_exponent = exponent + whole_length - significand.leading_zeros - significant_digits;
    if (decimal_exponent > largest_exponent) decimal_exponent = largest_exponent;
    if (decimal_exponent < smallest_exponent) decimal_exponent = smallest_exponent;
    decimal = {significand.digits * small_powers_of_ten.power[significant_digits - significand.taken],
               decimal_exponent, negative};
    return true;
}

}  // namespace

bool fast_value(DecimalForm decimal, double& value) {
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
    if (leading < -1022 || leading > 1023) return false;  // subnormal or beyond the range

    const std::uint64_t significand = high_half(top);
    const std::uint64_t dropped = significand & dropped_bits;
    if (dropped >= undecided_from && dropped <= undecided_to) return false;
    // The implicit bit adds one to the exponent field; a carry out of the
    // significand moves it on by one more, up to infinity's field if need be.
    const std::uint64_t kept = (significand >> 11) + static_cast<std::uint64_t>(dropped > dropped_half);
    const std::uint64_t sign = static_cast<std::uint64_t>(decimal.negative) << 63;
    value = std::bit_cast<double>(sign | ((static_cast<std::uint64_t>(leading + 1022) << 52) + kept));
    return true;
}

double coefficient_value(const NumberBuffer& number) {
    DecimalForm decimal{};
    if (read_short_decimal_form(number, decimal)) {
        if (decimal.significand == 0)
            return std::bit_cast<double>(static_cast<std::uint64_t>(decimal.negative) << 63);
        double value = 0;
        if (fast_value(decimal, value)) return value;
    }
    return reference_coefficient_value(number);
}

}  // namespace tapsplit
