// Seeded random properties of the two conversions over a million values each,
// against independent references: exact integer rounding, and the C library's
// own conversions where it is known to round correctly (glibc).
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "numtext/extended.hpp"
#include "numtext/sixteen_digits.hpp"
#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::bits_of;
using testing::formatted;
using testing::from_bits;
using testing::value_of_text;

constexpr int rounds = 1000000;

#if defined(__GLIBC__) && !defined(_WIN32)
constexpr bool have_correct_library = true;
#else
constexpr bool have_correct_library = false;
#endif
#define REQUIRE_CORRECTLY_ROUNDING_LIBRARY()                                                             \
    if (!have_correct_library) GTEST_SKIP() << "the C library here is not known to convert numbers with " \
                                               "correct rounding, so it cannot serve as the reference"

// The correctly rounded double of a decimal text (glibc's strtod is exact).
double nearest_double(const char* text) { return std::strtod(text, nullptr); }

// "D.DDDDDDDDDe+XXX" for ten digits and the exponent of the first one.
std::string exponent_text(bool negative, std::uint64_t ten_digits, int exponent) {
    char text[32];
    const std::string digits = std::to_string(ten_digits);
    std::snprintf(text, sizeof text, "%s%c.%se%c%03d", negative ? "-" : "", digits[0], digits.c_str() + 1,
                  exponent < 0 ? '-' : '+', std::abs(exponent));
    return text;
}

std::uint64_t random_digits(std::mt19937_64& rng, int count) {
    std::uint64_t low = 1;
    for (int i = 1; i < count; ++i) low *= 10;
    return low + rng() % (9 * low);
}

double step_ulps(double x, int steps) {
    const double direction = steps < 0 ? -INFINITY : INFINITY;
    for (int i = 0; i < std::abs(steps); ++i) x = std::nextafter(x, direction);
    return x;
}

TEST(Properties, TenDigitDecimalsComeBackWithTheirDigits) {
    REQUIRE_CORRECTLY_ROUNDING_LIBRARY();
    std::mt19937_64 rng(20240611);
    for (int done = 0; done < rounds;) {
        const int length = 1 + static_cast<int>(rng() % 10);
        const std::uint64_t digits = random_digits(rng, length);
        const int exponent = -308 + static_cast<int>(rng() % 617);  // of the first digit
        const bool negative = (rng() & 1) != 0;
        char text[48];
        std::snprintf(text, sizeof text, "%s%llue%d", negative ? "-" : "", static_cast<unsigned long long>(digits),
                      exponent - (length - 1));
        const double nearest = nearest_double(text);
        if (!(std::fabs(nearest) >= DBL_MIN && std::fabs(nearest) <= DBL_MAX)) continue;
        ++done;
        // Every double within four units in the last place keeps the digits.
        const int steps = static_cast<int>(rng() % 9) - 4;
        const double value = step_ulps(nearest, steps);
        std::uint64_t ten_digits = digits;
        for (int i = length; i < 10; ++i) ten_digits *= 10;
        ASSERT_EQ(formatted(value), exponent_text(negative, ten_digits, exponent))
            << "text " << text << ", " << steps << " units from its nearest double";
    }
}

// A double near the half-way point between two ten-digit decimals.
double near_ten_digit_half(std::mt19937_64& rng) {
    char text[48];
    std::snprintf(text, sizeof text, "%llu5e%d", static_cast<unsigned long long>(random_digits(rng, 10)),
                  -317 + static_cast<int>(rng() % 615));
    return step_ulps(nearest_double(text), static_cast<int>(rng() % 5) - 2);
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
    REQUIRE_CORRECTLY_ROUNDING_LIBRARY();
    std::mt19937_64 rng(977);
    int differing = 0;
    for (int i = 0; i < rounds; ++i) {
        const double value = (i & 1) != 0 ? random_finite_non_zero(rng) : near_ten_digit_half(rng);
        char exact[80];  // 41 correctly rounded digits: far more than decide here
        std::snprintf(exact, sizeof exact, "%.40e", std::fabs(value));
        std::string digits(exact + 1, 41);
        digits[0] = exact[0];
        const int exponent = std::atoi(exact + 43);

        std::uint64_t down = std::stoull(digits.substr(0, 10));
        std::uint64_t up = down + 1;
        int up_exponent = exponent;
        if (up == 10000000000) {
            up = 1000000000;
            ++up_exponent;
        }
        const bool negative = std::signbit(value);
        const std::string single = digits[10] >= '5' ? exponent_text(negative, up, up_exponent)
                                                     : exponent_text(negative, down, exponent);
        const std::string rounded_up = exponent_text(negative, up, up_exponent);
        const bool below_half_way = digits.substr(10, 6) == "499999";
        const int rest = std::stoi(digits.substr(16, 3));  // thousandths of a sixteenth-digit unit

        const std::string got = formatted(value);
        if (below_half_way && rest >= 505) {
            ASSERT_EQ(got, rounded_up) << "value " << exact;
        } else if (below_half_way && rest >= 495) {
            ASSERT_TRUE(got == single || got == rounded_up) << "value " << exact << " gave " << got;
        } else {
            ASSERT_EQ(got, single) << "value " << exact;
        }
        differing += got != single;

        Extended magnitude = extended_from_double(value);
        magnitude.negative = false;
        const std::uint64_t sixteen = sixteen_digits(scale_to_unit(magnitude).t);
        ASSERT_TRUE(sixteen >= 1000000000000000 && sixteen < 10000000000000000) << "value " << exact;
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
    REQUIRE_CORRECTLY_ROUNDING_LIBRARY();
    std::mt19937_64 rng(17);
    int off_by_one = 0;
    for (int i = 0; i < rounds; ++i) {
        const std::string digits = std::to_string(random_digits(rng, 17));
        const int exponent = -324 + static_cast<int>(rng() % 633);
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%s%c.%se%d", rng() & 1 ? "-" : "", digits[0], digits.c_str() + 1, exponent);
        const std::string text = buffer;
        const double nearest = nearest_double(buffer);
        const double got = value_of_text(text);
        const bool near = bits_of(got) == bits_of(nearest) || got == std::nextafter(nearest, -INFINITY) ||
                          got == std::nextafter(nearest, INFINITY);
        ASSERT_TRUE(near) << "text " << text << " gave " << std::hexfloat << got << ", nearest " << nearest;
        off_by_one += bits_of(got) != bits_of(nearest);
    }
    EXPECT_GT(off_by_one, 0) << "some values should show the second rounding";
}

}  // namespace
}  // namespace tapsplit
