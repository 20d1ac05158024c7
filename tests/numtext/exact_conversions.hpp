// Exact references for the number tests, in big integers only: the double
// nearest to a decimal, and the leading decimal digits of a double. They use
// no floating-point arithmetic and no C library conversion, so they give the
// same answers on every platform, and none of the scaling shortcuts of the
// code under test.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "exact_integer.hpp"

namespace tapsplit::testing {

// 10^n for 0 <= n < 800, computed once: the tests ask for them millions of
// times. That covers decimals of up to 19 digits well beyond both ends of the
// double range, where every one of them gives zero or an infinity.
inline const ExactInteger& exact_power_of_ten(int n) {
    static const std::vector<ExactInteger> table = [] {
        std::vector<ExactInteger> powers(800);
        powers[0] = ExactInteger(1);
        for (std::size_t i = 1; i < powers.size(); ++i) {
            powers[i] = powers[i - 1];
            powers[i].multiply_small(10);
        }
        return powers;
    }();
    return table.at(static_cast<std::size_t>(n));
}

// m × 10^decimal × 2^binary, exactly, as numerator / denominator.
struct ExactFraction {
    ExactInteger numerator;
    ExactInteger denominator;
};

inline ExactFraction exact_fraction(std::uint64_t m, int decimal, int binary = 0) {
    ExactFraction f{ExactInteger(m), ExactInteger(1)};
    if (decimal >= 0) {
        f.numerator = exact_power_of_ten(decimal);
        f.numerator.multiply_word(m);
    } else {
        f.denominator = exact_power_of_ten(-decimal);
    }
    if (binary >= 0) {
        f.numerator.shift_left(binary);
    } else {
        f.denominator.shift_left(-binary);
    }
    return f;
}

struct SmallQuotient {
    std::uint64_t value;  // floor(numerator / denominator)
    bool exact;  // no remainder
};

// For numerator < 2^64 × denominator, so that the quotient fits in 64 bits.
// The top 128 bits of the numerator over the top 64 of the denominator give
// the quotient or at most a few more; the exact remainder settles it.
inline SmallQuotient divide_to_small_quotient(const ExactInteger& numerator,
                                              const ExactInteger& denominator) {
    const int shift = denominator.bit_length() > 64 ? denominator.bit_length() - 64 : 0;
    const std::uint64_t top_denominator = denominator.bits_from(shift);
    __extension__ using wide = unsigned __int128;
    const wide top_numerator =
        (static_cast<wide>(numerator.bits_from(shift + 64)) << 64) | numerator.bits_from(shift);
    // The denominator is positive, so its top bits are never all zero.
    const wide estimate = top_numerator / top_denominator;  // NOLINT(clang-analyzer-core.DivideZero)
    std::uint64_t quotient = estimate > std::numeric_limits<std::uint64_t>::max()
                                 ? std::numeric_limits<std::uint64_t>::max()
                                 : static_cast<std::uint64_t>(estimate);
    ExactInteger product = denominator;
    product.multiply_word(quotient);
    while (numerator.less_than(product)) {
        --quotient;
        product.subtract(denominator);
    }
    return {quotient, numerator.equals(product)};
}

// floor(numerator / denominator) in two 64-bit halves, for a quotient below 2^128.
struct WideQuotient {
    std::uint64_t high;
    std::uint64_t low;
};

inline WideQuotient divide_to_wide_quotient(const ExactInteger& numerator, const ExactInteger& denominator) {
    ExactInteger unit = denominator;  // of the high half
    unit.shift_left(64);
    const std::uint64_t high = divide_to_small_quotient(numerator, unit).value;
    ExactInteger whole = unit;
    whole.multiply_word(high);
    ExactInteger rest = numerator;
    rest.subtract(whole);
    return {high, divide_to_small_quotient(rest, denominator).value};
}

// The double nearest to ±digits × 10^exponent, ties to even, with gradual
// underflow; from 2^1024 − 2^970 up an infinity.
inline double exact_nearest_double(bool negative, std::uint64_t digits, int exponent) {
    const std::uint64_t sign = static_cast<std::uint64_t>(negative) << 63;
    if (digits == 0) return std::bit_cast<double>(sign);
    auto [numerator, denominator] = exact_fraction(digits, exponent);
    // value = numerator / denominator, from 2^(b + 62) to below 2^(b + 64).
    // Scaled by 2^-b the quotient keeps 63 or 64 bits, of which 53 are kept and
    // the rest are rounded off; below the normal range the step of the double
    // stays 2^-1074, so the scale never goes below 2^-1085 (11 bits under it).
    int scale = numerator.bit_length() - denominator.bit_length() - 63;
    if (scale < -1085) scale = -1085;
    if (scale > 0) {
        denominator.shift_left(scale);
    } else {
        numerator.shift_left(-scale);
    }
    const SmallQuotient q = divide_to_small_quotient(numerator, denominator);
    if (q.value == 0) return std::bit_cast<double>(sign);
    const int leading_bit = scale + 63 - std::countl_zero(q.value);
    int step = leading_bit - 52 > -1074 ? leading_bit - 52 : -1074;  // of the double's last place
    const int dropped = step - scale;  // 10 or 11
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const std::uint64_t rest = q.value & ((half << 1) - 1);
    std::uint64_t kept = q.value >> dropped;
    if (rest > half || (rest == half && (!q.exact || (kept & 1) != 0))) ++kept;
    constexpr std::uint64_t implicit_bit = std::uint64_t{1} << 52;
    if (kept == implicit_bit << 1) {
        kept = implicit_bit;
        ++step;
    }
    if (kept < implicit_bit) return std::bit_cast<double>(sign | kept);  // subnormal
    const int field = step + 1075;  // kept × 2^step = 1.f × 2^(step + 52)
    if (field >= 2047) return std::bit_cast<double>(sign | 0x7FF0000000000000);
    return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(field) << 52) | (kept - implicit_bit));
}

// The first nineteen significant digits of a finite non-zero magnitude, cut
// (not rounded): |x| = (digits + f) × 10^(exponent − 18) with 0 <= f < 1.
struct LeadingDigits {
    std::uint64_t digits;  // from 10^18 to 10^19 − 1
    int exponent;  // of the first digit
    bool exact;  // f = 0
};

inline LeadingDigits exact_leading_digits(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t significand = field == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int binary_exponent = field == 0 ? -1074 : field - 1075;  // |x| = significand × 2^binary_exponent
    // 2^leading_bit <= |x| < 2^(leading_bit + 1), so the decimal exponent is at
    // most floor((leading_bit + 1) × log10 2) and at least one less than that.
    const int leading_bit = binary_exponent + 63 - std::countl_zero(significand);
    int exponent = ((leading_bit + 1) * 78913) >> 18;  // floor(n × log10 2) for |n| <= 1650
    for (;; --exponent) {
        const ExactFraction scaled = exact_fraction(significand, 18 - exponent, binary_exponent);
        const SmallQuotient q = divide_to_small_quotient(scaled.numerator, scaled.denominator);
        if (q.value >= 1000000000000000000) return {q.value, exponent, q.exact};
    }
}

// "1.234567890123456789…e-005 (bits 3EE9E4B3B9B0A0C1)": enough to tell any two
// doubles apart in a failure message, without the C library's conversions.
inline std::string exact_description(double x) {
    static const char hex[] = "0123456789ABCDEF";
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    std::string bit_text;
    for (int shift = 60; shift >= 0; shift -= 4) bit_text += hex[(bits >> shift) & 0xF];
    std::string text;
    if ((bits >> 63) != 0) text += '-';
    if ((bits << 1) == 0) {
        text += "0";
    } else if (((bits >> 52) & 0x7FF) == 0x7FF) {
        text += (bits << 12) == 0 ? "inf" : "nan";
    } else {
        const LeadingDigits d = exact_leading_digits(x);
        const std::string digits = std::to_string(d.digits);
        text += digits.substr(0, 1) + "." + digits.substr(1) + (d.exact ? "" : "...") + "e" +
                std::to_string(d.exponent);
    }
    return text + " (bits " + bit_text + ")";
}

}  // namespace tapsplit::testing
