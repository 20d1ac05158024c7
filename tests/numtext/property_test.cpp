// Seeded random properties of the two conversions over a million values each,
// against independent references computed exactly in integers, so that every
// platform checks the same values against the same answers.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "exact_conversions.hpp"
#include "numtext/extended.hpp"
#include "numtext/sixteen_digits.hpp"
#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::bits_of;
using testing::exact_description;
using testing::exact_leading_digits;
using testing::exact_nearest_double;
using testing::formatted;
using testing::from_bits;
using testing::value_of_text;

constexpr int rounds = 1000000;

// "D.DDDDDDDDDe+XXX" for ten digits and the exponent of the first one. Built
// by hand: a million values each ask for it up to three times.
std::string exponent_text(bool negative, std::uint64_t ten_digits, int exponent) {
    std::string text = negative ? "-" : "";
    const std::string digits = std::to_string(ten_digits);
    const int magnitude = std::abs(exponent);
    text += digits[0];
    text += '.';
    text.append(digits, 1);
    text += 'e';
    text += exponent < 0 ? '-' : '+';
    text += static_cast<char>('0' + magnitude / 100);
    text += static_cast<char>('0' + magnitude / 10 % 10);
    text += static_cast<char>('0' + magnitude % 10);
    return text;
}

std::uint64_t random_digits(std::mt19937_64& rng, int count) {
    std::uint64_t low = 1;
    for (int i = 1; i < count; ++i) low *= 10;
    return low + rng() % (9 * low);
}

double step_ulps(double x, int steps) {
    const double direction =
        steps < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    for (int i = 0; i < std::abs(steps); ++i) x = std::nextafter(x, direction);
    return x;
}

TEST(Properties, TenDigitDecimalsComeBackWithTheirDigits) {
    std::mt19937_64 rng(20240611);
    for (int done = 0; done < rounds;) {
        const int length = 1 + static_cast<int>(rng() % 10);
        const std::uint64_t digits = random_digits(rng, length);
        const int exponent = -308 + static_cast<int>(rng() % 617);  // of the first digit
        const bool negative = (rng() & 1) != 0;
        const double nearest = exact_nearest_double(negative, digits, exponent - (length - 1));
        if (!(std::fabs(nearest) >= DBL_MIN && std::fabs(nearest) <= DBL_MAX)) continue;
        ++done;
        // Every double within four units in the last place keeps the digits.
        const int steps = static_cast<int>(rng() % 9) - 4;
        const double value = step_ulps(nearest, steps);
        std::uint64_t ten_digits = digits;
        for (int i = length; i < 10; ++i) ten_digits *= 10;
        ASSERT_EQ(formatted(value), exponent_text(negative, ten_digits, exponent))
            << "text " << (negative ? "-" : "") << digits << "e" << exponent - (length - 1) << ", " << steps
            << " units from its nearest double";
    }
}

// A double near the half-way point between two ten-digit decimals.
double near_ten_digit_half(std::mt19937_64& rng) {
    const std::uint64_t half_way = random_digits(rng, 10) * 10 + 5;
    const int exponent = -317 + static_cast<int>(rng() % 615);
    return step_ulps(exact_nearest_double(false, half_way, exponent), static_cast<int>(rng() % 5) - 2);
}

double random_finite_non_zero(std::mt19937_64& rng) {
    for (;;) {
        const std::uint64_t bits = rng();
        if (((bits >> 52) & 0x7FF) != 0x7FF && (bits << 1) != 0) return from_bits(bits);
    }
}

// Rounding the sixteen-digit form again to ten digits can differ from one
// correct rounding only where the value lies just below a half-way point:
// digits 11 to 16 read 499999 and the rest is about a half or more, so that the
// biased sixteen-digit cut gives 500000. Across the cut's threshold (about
// 0.50018 of a sixteenth-digit unit) the scaling errors leave a narrow band in
// which either result is possible; outside it the text is fully determined.
TEST(Properties, TextIsTheSingleRoundingSaveJustBelowHalfWay) {
    std::mt19937_64 rng(977);
    int differing = 0;
    for (int i = 0; i < rounds; ++i) {
        const double value = (i & 1) != 0 ? random_finite_non_zero(rng) : near_ten_digit_half(rng);
        // Nineteen digits, cut: those after them cannot move a ten-digit rounding
        // or the band below, which is measured in thousandths of the sixteenth.
        const testing::LeadingDigits leading = exact_leading_digits(value);
        const int exponent = leading.exponent;

        std::uint64_t down = leading.digits / 1000000000;
        std::uint64_t up = down + 1;
        int up_exponent = exponent;
        if (up == 10000000000) {
            up = 1000000000;
            ++up_exponent;
        }
        const bool negative = std::signbit(value);
        // The eleventh digit alone decides, an exact half going away from zero.
        const std::uint64_t eleventh = leading.digits / 100000000 % 10;
        const std::string single = eleventh >= 5 ? exponent_text(negative, up, up_exponent)
                                                 : exponent_text(negative, down, exponent);
        const std::string rounded_up = exponent_text(negative, up, up_exponent);
        const bool below_half_way = leading.digits / 1000 % 1000000 == 499999;
        const int rest = static_cast<int>(leading.digits % 1000);  // thousandths of a sixteenth-digit unit

        const std::string got = formatted(value);
        if (below_half_way && rest >= 505) {
            ASSERT_EQ(got, rounded_up) << "value " << exact_description(value);
        } else if (below_half_way && rest >= 495) {
            ASSERT_TRUE(got == single || got == rounded_up)
                << "value " << exact_description(value) << " gave " << got;
        } else {
            ASSERT_EQ(got, single) << "value " << exact_description(value);
        }
        differing += got != single;

        Extended magnitude = extended_from_double(value);
        magnitude.negative = false;
        const std::uint64_t sixteen = sixteen_digits(scale_to_unit(magnitude).t);
        ASSERT_TRUE(sixteen >= 1000000000000000 && sixteen < 10000000000000000)
            << "value " << exact_description(value);
    }
    EXPECT_GT(differing, 0) << "the values near half-way points should include some of the band";
}

// The double nearest to an integer below 2^64, by integer rounding.
double nearest_to_integer(std::uint64_t n) {
    const int length = 64 - std::countl_zero(n);
    if (length <= 53) return static_cast<double>(n);
    const int shift = length - 53;
    std::uint64_t kept = n >> shift;
    const std::uint64_t rest = n & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    return std::ldexp(static_cast<double>(kept), shift);
}

TEST(Properties, EighteenDigitIntegersReadAsTheNearestDouble) {
    std::mt19937_64 rng(18);
    for (int i = 0; i < rounds; ++i) {
        const std::uint64_t n = random_digits(rng, 18);
        const std::string text = std::to_string(n);
        ASSERT_EQ(bits_of(value_of_text(text)), bits_of(nearest_to_integer(n))) << "text " << text;
    }
}

TEST(Properties, SeventeenDigitTextsReadWithinOneUnitOfTheNearest) {
    std::mt19937_64 rng(17);
    int off_by_one = 0;
    for (int i = 0; i < rounds; ++i) {
        const std::uint64_t significand = random_digits(rng, 17);
        const std::string digits = std::to_string(significand);
        const int exponent = -324 + static_cast<int>(rng() % 633);
        const bool negative = (rng() & 1) != 0;
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%s%c.%se%d", negative ? "-" : "", digits[0], digits.c_str() + 1,
                      exponent);
        const std::string text = buffer;
        const double nearest = exact_nearest_double(negative, significand, exponent - 16);
        const double got = value_of_text(text);
        const bool near = bits_of(got) == bits_of(nearest) || got == std::nextafter(nearest, -INFINITY) ||
                          got == std::nextafter(nearest, INFINITY);
        ASSERT_TRUE(near) << "text " << text << " gave " << exact_description(got) << ", nearest "
                          << exact_description(nearest);
        off_by_one += bits_of(got) != bits_of(nearest);
    }
    EXPECT_GT(off_by_one, 0) << "some values should show the second rounding";
}

}  // namespace
}  // namespace tapsplit
