// The fast paths of both conversions against the step-by-step reference, bit
// for bit, over every text style and over values built next to each fallback
// bound; and the bounds themselves against exact integer arithmetic: wherever
// the reference's roundings move its result off the exact one, the fast path
// must have handed over to it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>

#include "exact_conversions.hpp"
#include "exact_integer.hpp"
#include "numtext/extended.hpp"
#include "numtext/fast_paths.hpp"
#include "numtext/reference.hpp"
#include "test_support.hpp"
#include "text_styles.hpp"

namespace tapsplit {
namespace {

using testing::bits_of;
using testing::divide_to_small_quotient;
using testing::divide_to_wide_quotient;
using testing::exact_description;
using testing::exact_fraction;
using testing::exact_leading_digits;
using testing::exact_nearest_double;
using testing::ExactFraction;
using testing::ExactInteger;
using testing::from_bits;
using testing::scaled_count;
using testing::text_styles;
using testing::TextStyle;
using testing::WideQuotient;

// --- Values: fast path against reference on every text style ----------------

class ValueStyle : public ::testing::TestWithParam<TextStyle> {};

// 1.5 million texts for each of the seven styles.
TEST_P(ValueStyle, FastPathGivesTheReferenceBits) {
    std::mt19937_64 rng(std::hash<std::string>{}(GetParam().name) % 100000);
    const long rounds = scaled_count(1500000);
    for (long i = 0; i < rounds; ++i) {
        const std::string text = GetParam().text(rng);
        NumberBuffer number;
        ASSERT_EQ(scan_coefficient(text.c_str(), number), number_found) << "text " << text;
        const double fast = coefficient_value(number);
        const double reference = reference_coefficient_value(number);
        ASSERT_EQ(bits_of(fast), bits_of(reference))
            << "text " << text << ": fast " << exact_description(fast) << ", reference "
            << exact_description(reference);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, ValueStyle, ::testing::ValuesIn(text_styles),
                         [](const ::testing::TestParamInfo<TextStyle>& style) { return style.param.name; });

// Runs of digits worth a multiple of 2^64: a reader that keeps them in one
// word sees zero there, and must not take the number for zero.
TEST(FastValue, DigitRunsThatWrapAWordAreNoZero) {
    const char* const texts[] = {
        "18446744073709551616",
        "36893488147419103232",
        "0000000000018446744073709551616",
        "18446744073709551616.5",
        "184467440737095516160e-3",
        "0.18446744073709551616e20",
        "-18446744073709551616.0000001",
        "0.000000000000000000018446744073709551616",
    };
    for (const char* text : texts) {
        NumberBuffer number;
        ASSERT_EQ(scan_coefficient(text, number), number_found) << text;
        const double fast = coefficient_value(number);
        EXPECT_NE(fast, 0) << text;
        EXPECT_EQ(bits_of(fast), bits_of(reference_coefficient_value(number))) << text;
    }
}

// --- Values: the bound, at its edges ------------------------------------------

// Where the exact x = digits × 10^exponent lies: its 64-bit significand cut
// from below, floor(x × 2^(63 − leading)) with 2^leading <= x < 2^(leading + 1).
struct ExactPosition {
    std::uint64_t significand;
    int leading;
    bool exact;
};

ExactPosition exact_position(std::uint64_t digits, int exponent) {
    const auto [numerator, denominator] = exact_fraction(digits, exponent);
    for (int leading = numerator.bit_length() - denominator.bit_length();; --leading) {
        ExactInteger n = numerator;
        ExactInteger d = denominator;
        if (leading <= 63) {
            n.shift_left(63 - leading);
        } else {
            d.shift_left(leading - 63);
        }
        const testing::SmallQuotient q = divide_to_small_quotient(n, d);
        if (q.value >> 63 != 0) return {q.value, leading, q.exact};
    }
}

// floor(mid / 10^exponent) for the midpoint mid = odd × 2^(binary − 1).
std::uint64_t decimal_below_midpoint(std::uint64_t odd, int binary, int exponent) {
    const ExactFraction quotient = exact_fraction(odd, -exponent, binary - 1);
    return divide_to_small_quotient(quotient.numerator, quotient.denominator).value;
}

constexpr std::uint64_t ten_to_the_17 = 100000000000000000;
constexpr std::uint64_t ten_to_the_18 = 1000000000000000000;

// Eighteen-digit decimals next to midpoints between doubles: their exact
// values fall a few dozen 64-bit steps either side of the midpoint, across the
// band from 1017 to 1030 where the fast path hands over, and across the band
// where the reference's roundings can carry it over the midpoint.
TEST(FastValueBound, HandsOverExactlyWithinTheBandAndCatchesEveryDoubleRounding) {
    std::mt19937_64 rng(1017);
    const long rounds = scaled_count(200000);
    long at_edge[4] = {};  // low eleven bits 1016, 1017, 1030, 1031
    long double_roundings = 0;
    for (long i = 0; i < rounds; ++i) {
        // A normal double of any exponent; every fourth from the binades where
        // the fast path's exponent range and the normal range end; now and then
        // the largest, whose upper midpoint is where infinity begins.
        std::uint64_t bits = rng() & 0x7FFFFFFFFFFFFFFF;
        if (i % 4 == 1) bits = (bits & 0x000FFFFFFFFFFFFF) | (std::uint64_t{1 + rng() % 4} << 52);
        if (i % 4 == 2) bits = (bits & 0x000FFFFFFFFFFFFF) | (std::uint64_t{0x7FE - rng() % 4} << 52);
        if (i % 1000 == 0) bits = 0x7FEFFFFFFFFFFFFF;
        const std::uint64_t field = bits >> 52;
        if (field == 0 || field == 0x7FF) continue;
        const std::uint64_t odd = 2 * ((bits & 0xFFFFFFFFFFFFF) | (std::uint64_t{1} << 52)) + 1;
        const int binary = static_cast<int>(field) - 1075;
        int exponent = static_cast<int>(std::floor(std::log10(from_bits(bits)))) - 17;
        std::uint64_t below = decimal_below_midpoint(odd, binary, exponent);
        if (below >= ten_to_the_18) below = decimal_below_midpoint(odd, binary, ++exponent);
        if (below < ten_to_the_17) below = decimal_below_midpoint(odd, binary, --exponent);
        ASSERT_TRUE(below >= ten_to_the_17 && below < ten_to_the_18) << exact_description(from_bits(bits));

        for (std::uint64_t digits = below - 3; digits <= below + 4; ++digits) {
            if (digits < ten_to_the_17 || digits >= ten_to_the_18) continue;
            const bool negative = (rng() & 1) != 0;
            const DecimalForm decimal{digits, exponent, negative};
            double fast = 0;
            const bool taken = fast_value(decimal, fast);
            const double reference = value_by_products(decimal);
            const std::string text = std::to_string(digits) + "e" + std::to_string(exponent);
            if (taken) {
                ASSERT_EQ(bits_of(fast), bits_of(reference)) << text;
            }

            const ExactPosition position = exact_position(digits, exponent);
            const std::uint64_t low = position.significand & 0x7FF;
            const bool normal = position.leading >= -1022 && position.leading <= 1023;
            const bool in_band = low >= 1017 && low <= 1030;
            if (!normal || exponent < smallest_fast_value_exponent ||
                exponent > largest_fast_value_exponent || in_band) {
                ASSERT_FALSE(taken) << text << ": low bits " << low << ", leading bit " << position.leading;
            } else if (low != 1031 || !position.exact) {
                // Exactly at 1031 the cut product may read 1030 and hand over.
                ASSERT_TRUE(taken) << text << ": low bits " << low;
            }
            if (normal) {
                at_edge[0] += low == 1016;
                at_edge[1] += low == 1017;
                at_edge[2] += low == 1030;
                at_edge[3] += low == 1031;
            }
            // The reference's result differs from the nearest double only where
            // its scaled value and the exact one lie either side of a midpoint:
            // within the proven 6.000001 steps of it, inside the band.
            if (bits_of(reference) != bits_of(exact_nearest_double(negative, digits, exponent))) {
                ++double_roundings;
                ASSERT_TRUE(normal ? in_band : !taken) << text << ": low bits " << low;
            }
        }
    }
    for (const long count : at_edge) EXPECT_GT(count, 0) << "every edge of the band should be met";
    EXPECT_GT(double_roundings, 0) << "some decimals should show the reference's own rounding";
}

// --- Formatting: fast path against reference ----------------------------------

std::string text_of(std::size_t (*format)(double, char*), double x) {
    char out[max_coefficient_text];
    return std::string(out, format(x, out));
}

void expect_same_text(double x) {
    ASSERT_EQ(text_of(format_coefficient, x), text_of(reference_format_coefficient, x))
        << exact_description(x);
}

TEST(FastFormat, RandomBitPatternsOfEveryExponent) {
    std::mt19937_64 rng(922);
    const long rounds = scaled_count(3000000);
    for (long i = 0; i < rounds; ++i) {
        const double x = from_bits(rng());
        if (std::isnan(x)) continue;
        ASSERT_NO_FATAL_FAILURE(expect_same_text(x));
    }
}

TEST(FastFormat, SubnormalsAndTheEdgesOfTheRange) {
    std::mt19937_64 rng(1074);
    const long rounds = scaled_count(1000000);
    for (long i = 0; i < rounds; ++i) {
        // Subnormals, with any number of leading zero bits, and the binades
        // around the smallest normal and the largest finite value.
        std::uint64_t bits = (rng() & 0x800FFFFFFFFFFFFF) >> (rng() % 53);
        if (i % 4 == 1) bits = (rng() & 0x800FFFFFFFFFFFFF) | (std::uint64_t{1 + rng() % 3} << 52);
        if (i % 4 == 2) bits = (rng() & 0x800FFFFFFFFFFFFF) | (std::uint64_t{0x7FE - rng() % 3} << 52);
        ASSERT_NO_FATAL_FAILURE(expect_same_text(from_bits(bits | (rng() & 0x8000000000000000))));
    }
    for (const std::uint64_t bits :
         {0x0000000000000001ULL, 0x000FFFFFFFFFFFFFULL, 0x0010000000000000ULL, 0x7FEFFFFFFFFFFFFFULL,
          0x7FF0000000000000ULL, 0ULL, 0x8000000000000000ULL}) {
        ASSERT_NO_FATAL_FAILURE(expect_same_text(from_bits(bits)));
    }
}

// --- Formatting: the bound, at its edges ---------------------------------------

constexpr std::uint64_t bias_and_half = 922 * 10000000000ULL + (std::uint64_t{1} << 63);

// y = |x| × 10^(10 − k) + 922 × 10^10 × 2^-64 + 1/2 exactly, with k the
// decimal exponent, 10^(k − 1) <= |x| < 10^k: floor(y) and the fraction of y
// in units of 2^-64, cut.
struct ExactTen {
    std::uint64_t digits;
    std::uint64_t fraction;
    int exponent;
};

ExactTen exact_ten_digits(double x) {
    const int k = exact_leading_digits(x).exponent + 1;
    const Extended a = extended_from_double(x);  // |x| = significand × 2^(exponent − 63)
    // y × 2^64 = significand × 2^(exponent + 1) × 10^(10 − k) + bias_and_half
    auto [numerator, denominator] = exact_fraction(a.significand, 10 - k, a.exponent + 1);
    ExactInteger bias = denominator;
    bias.multiply_word(bias_and_half);
    numerator.add(bias);
    const WideQuotient y = divide_to_wide_quotient(numerator, denominator);
    return {y.high, y.low, k};
}

// A double next to the point where the biased, twice-rounded text of ten
// digits turns over: y an integer, |x| × 10^(10 − k) = n + 1/2 − 4.998e-7.
double near_rounding_point(std::mt19937_64& rng) {
    const std::uint64_t n = 1000000000 + rng() % 9000000000;
    const std::uint64_t nineteen = n * 1000000000 + 499999500;
    const int exponent = -324 + static_cast<int>(rng() % 633);
    double x = exact_nearest_double((rng() & 1) != 0, nineteen, exponent - 18);
    const int steps = static_cast<int>(rng() % 5) - 2;
    for (int i = 0; i < std::abs(steps); ++i) x = std::nextafter(x, steps < 0 ? 0.0 : x * 2);
    return x;
}

// Values next to ten-digit rounding points: some land within the fast path's
// distance of 2^37 units of 2^-64 and are handed over, some just outside it.
// Where the reference's text differs from the exact one, y lies within the
// proven 8.0000001 × 10^10 units of an integer, so inside that distance.
TEST(FastFormatBound, HandsOverNearRoundingPointsAndCatchesEveryRoundedScaling) {
    std::mt19937_64 rng(37);
    const long rounds = scaled_count(300000);
    constexpr std::uint64_t distance = std::uint64_t{1} << 37;
    constexpr std::uint64_t proven = 80000001000;
    long just_inside = 0;  // from 2^36 to 2^37
    long just_outside = 0;  // from 2^37 to 2^38
    long rounded_off = 0;
    for (long i = 0; i < rounds; ++i) {
        const double x = near_rounding_point(rng);
        if (x == 0 || std::isinf(x)) continue;
        TenDigits ten{};
        const bool taken = fast_ten_digits(x, ten);
        const std::string reference = text_of(reference_format_coefficient, x);
        const ExactTen exact = exact_ten_digits(x);
        const bool negative = std::signbit(x);
        char out[max_coefficient_text];
        const std::string exact_text(out, write_ten_digits(out, negative, exact.digits, exact.exponent));
        if (taken) {
            ASSERT_EQ(std::string(out, write_ten_digits(out, negative, ten.digits, ten.exponent)), reference)
                << exact_description(x);
        }

        // The distance of y from the nearest integer, in units of 2^-64.
        const std::uint64_t near =
            exact.fraction < (std::uint64_t{1} << 63) ? exact.fraction : 0 - exact.fraction;
        if (near < distance) {
            ASSERT_FALSE(taken) << exact_description(x) << ": " << near;
        }
        if (near >= distance + 3) {
            ASSERT_TRUE(taken) << exact_description(x) << ": " << near;
        }
        just_inside += near >= distance / 2 && near < distance;
        just_outside += near >= distance && near < 2 * distance;
        if (exact_text != reference) {
            ++rounded_off;
            ASSERT_LT(near, proven) << exact_description(x) << ": reference " << reference << ", exact "
                                    << exact_text;
        }
    }
    EXPECT_GT(just_inside, 0) << "some values should fall just inside the fast path's distance";
    EXPECT_GT(just_outside, 0) << "some values should fall just outside it";
    EXPECT_GT(rounded_off, 0) << "some values should show the reference's rounded scaling";
}

}  // namespace
}  // namespace tapsplit
