// The line writer against format_coefficient followed by the line's tail.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include <tapsplit/numtext.hpp>
#include "exact_conversions.hpp"
#include "numtext/reference.hpp"
#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::exact_description;
using testing::exact_nearest_double;
using testing::from_bits;
using testing::scaled_count;

std::string line_of(double x) {
    char out[max_coefficient_line];
    return std::string(out, format_coefficient_line(x, out));
}

std::string reference_line_of(double x) {
    char out[max_coefficient_text];
    return std::string(out, reference_format_coefficient(x, out)) + " \r\n";
}

void expect_same_line(double x) {
    const std::string line = line_of(x);
    ASSERT_EQ(line, reference_line_of(x)) << exact_description(x);
    char out[max_coefficient_text];
    ASSERT_EQ(line, std::string(out, format_coefficient(x, out)) + " \r\n") << exact_description(x);
}

TEST(CoefficientLine, EdgesOfTheLayout) {
    const double cases[] = {
        0.0,
        -0.0,
        1.0,
        -1.0,
        0.5,
        9.9999999996,  // the carry makes a new first digit
        -99999.999996,
        9.9999999995,  // two roundings
        1234567890.5,
        from_bits(0x0000000000000001),  // the smallest subnormal: e-324
        from_bits(0x000FFFFFFFFFFFFF),
        from_bits(0x0010000000000000),
        from_bits(0x7FEFFFFFFFFFFFFF),  // the largest double: e+308
        from_bits(0xFFEFFFFFFFFFFFFF),
        HUGE_VAL,
        -HUGE_VAL,
        1e-5,
        1e100,
        -1e-100,
    };
    for (const double x : cases) ASSERT_NO_FATAL_FAILURE(expect_same_line(x));
    EXPECT_EQ(line_of(-1.0), "-1.000000000e+000 \r\n");
    EXPECT_EQ(line_of(from_bits(0x0000000000000001)), "4.940656458e-324 \r\n");
    EXPECT_EQ(line_of(from_bits(0x7FEFFFFFFFFFFFFF)), "1.797693135e+308 \r\n");
}

TEST(CoefficientLine, RandomBitPatternsOfEveryExponent) {
    std::mt19937_64 rng(19);
    const long rounds = scaled_count(2000000);
    for (long i = 0; i < rounds; ++i) {
        std::uint64_t bits = rng();
        // A quarter subnormal, with any number of leading zero bits.
        if (i % 4 == 3) bits = (bits & 0x800FFFFFFFFFFFFF) >> (rng() % 53);
        const double x = from_bits(bits);
        if (std::isnan(x)) continue;
        ASSERT_NO_FATAL_FAILURE(expect_same_line(x));
    }
}

// The doubles nearest every power of ten and their neighbours, each sign:
// where the scaling's decimal exponent moves on by one inside a binade, and
// the exact powers 10^0 to 10^22, which reach it exactly.
TEST(CoefficientLine, AroundEveryPowerOfTen) {
    for (int k = -324; k <= 308; ++k) {
        for (const bool negative : {false, true}) {
            const double power = exact_nearest_double(negative, 1, k);
            double below = power;
            double above = power;
            for (int step = 0; step < 3; ++step) {
                ASSERT_NO_FATAL_FAILURE(expect_same_line(below));
                ASSERT_NO_FATAL_FAILURE(expect_same_line(above));
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, negative ? -HUGE_VAL : HUGE_VAL);
            }
        }
    }
    EXPECT_EQ(line_of(1e22), "1.000000000e+022 \r\n");
    EXPECT_EQ(line_of(std::nextafter(1e22, 0.0)), "1.000000000e+022 \r\n");
    EXPECT_EQ(line_of(-1e-5), "-1.000000000e-005 \r\n");
}

// Doubles next to ten-digit decimals and to the points halfway between two,
// where the digits carry and where the shortcut hands over to the reference.
TEST(CoefficientLine, NextToTenDigitDecimalsAndTheirMidpoints) {
    std::mt19937_64 rng(20);
    const long rounds = scaled_count(1000000);
    for (long i = 0; i < rounds; ++i) {
        const std::uint64_t ten = 1000000000 + rng() % 9000000000;
        const std::uint64_t nineteen = ten * 1000000000 + (i % 2 == 0 ? 0 : 500000000);
        double x = exact_nearest_double(rng() % 2 == 0, nineteen, -324 + static_cast<int>(rng() % 633) - 18);
        for (int step = static_cast<int>(rng() % 3); step > 0; --step) x = std::nextafter(x, 0.0);
        ASSERT_NO_FATAL_FAILURE(expect_same_line(x));
    }
}

}  // namespace
}  // namespace tapsplit
