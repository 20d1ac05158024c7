/*
 * Checks the value computed from a number's text against fixed expected doubles, in tables for
 * zeros, the ends of the range and the rounding of long digit strings. Each row is scanned into a
 * number buffer, converted, and compared by bits, so a result one unit in the last place off
 * fails; only the sign of a zero is ignored.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::bits_of;
using testing::from_bits;
using testing::same_coefficient;
using testing::value_of_text;

constexpr double infinity = std::numeric_limits<double>::infinity();

struct Case {
    std::string text;
    double expected;  // either zero stands for both
};

// A mismatch doesn't stop the loop, so one run reports every wrong row, with both values in
// hexadecimal to show the exact bits.
void expect_values(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        const double got = value_of_text(c->text);
        EXPECT_TRUE(same_coefficient(got, c->expected))
            << "text \"" << c->text << "\": got " << std::hexfloat << got << ", expected " << c->expected;
    }
}

// With no nonzero digit, a huge exponent such as that of 0e999 must not give infinity.
TEST(CoefficientValue, ZeroIgnoresTheExponent) {
    const Case cases[] = {
        {"0", 0}, {"-0", 0}, {"0.000", 0}, {"0e999", 0}, {"000.000e-5", 0}, {"-0e-99999", 0},
    };
    expect_values(std::begin(cases), std::end(cases));
}

// The pairs one final digit apart straddle a rounding boundary: 2.4703282292062328e-324 is just
// over half the smallest subnormal and rounds up to it, while ...327e-324 falls to zero. The
// longest exponents don't fit in 64 bits.
TEST(CoefficientValue, RangeLimits) {
    const Case cases[] = {
        {"1e999", infinity},
        {"-1e999", -infinity},
        {"1.7976931348623158e308", from_bits(0x7FEFFFFFFFFFFFFF)},
        {"1.7976931348623159e308", infinity},
        {"-1.7976931348623159e308", -infinity},
        {"1e-400", 0},
        {"2.4703282292062328e-324", from_bits(1)},
        {"2.4703282292062327e-324", 0},
        {"2.2250738585072014e-308", from_bits(0x0010000000000000)},
        {"1e-99999", 0},
        {"0.001e-99999", 0},
        {"1e99999", infinity},
        {"12345678901234567890e99999", infinity},
        {"1e-999999999999999999999", 0},
        {"1e999999999999999999999", infinity},
    };
    expect_values(std::begin(cases), std::end(cases));
}

// Only eighteen significant digits count, and the rounding is not always the
// nearest: these values are the neighbours of the nearest doubles.
TEST(CoefficientValue, EighteenDigitsAndTwoRoundings) {
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one below;
    // ...995 goes to the even one above. In the last row six of 24 digits are dropped, hence e6.
    const Case cases[] = {
        {"9007199254740993.00000000000000001", 9007199254740992.0},
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740995", 9007199254740996.0},
        {"0.609022487516305", from_bits(0x3FE37D1CBA4D27B8)},
        {"1.3614581028572278e3", from_bits(0x409545D518EA57FE)},
        {"123456789012345678999999", value_of_text("123456789012345678e6")},
    };
    expect_values(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace tapsplit
