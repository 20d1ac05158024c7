/*
 * Checks the text that formatted() gives for a double against literal strings of ten significant
 * digits and a signed three-digit exponent. Each test builds its own table of Case rows and hands
 * both ends to expect_texts, which formats and compares row by row. A failed row does not stop the
 * ones after it, and the tests share no state.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::formatted;
using testing::from_bits;

struct Case {
    double value;
    const char* expected;
};

void expect_texts(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        // Hexfloat shows the exact double, so neighbours that look alike in short decimal form can
        // be told apart.
        EXPECT_EQ(formatted(c->value), c->expected) << "value " << std::hexfloat << c->value;
    }
}

TEST(FormatCoefficient, SpecialValues) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Negative zero prints without a sign, but a NaN takes the text of an infinity and keeps the
    // sign of its sign bit.
    const Case cases[] = {
        {0.0, "0.000000000e+000"},
        {-0.0, "0.000000000e+000"},
        {infinity, "1.#INF00000e+000"},
        {-infinity, "-1.#INF00000e+000"},
        {std::numeric_limits<double>::quiet_NaN(), "1.#INF00000e+000"},
        {-std::numeric_limits<double>::quiet_NaN(), "-1.#INF00000e+000"},
    };
    expect_texts(std::begin(cases), std::end(cases));
}

TEST(FormatCoefficient, OrdinaryValues) {
    const Case cases[] = {
        {1, "1.000000000e+000"},      {-1, "-1.000000000e+000"},           {0.5, "5.000000000e-001"},
        {0.1, "1.000000000e-001"},    {-0.0123, "-1.230000000e-002"},      {123.456, "1.234560000e+002"},
        {2.001, "2.001000000e+000"},  {1e-5, "1.000000000e-005"},          {1e100, "1.000000000e+100"},
        {1e-100, "1.000000000e-100"}, {9.99999999949, "9.999999999e+000"},
    };
    expect_texts(std::begin(cases), std::end(cases));
}

TEST(FormatCoefficient, CarryMakesANewFirstDigit) {
    const Case cases[] = {
        {9.9999999996, "1.000000000e+001"},
        {-99999.999996, "-1.000000000e+005"},
        {9.9999999999999999e-1, "1.000000000e+000"},
        {from_bits(0x3FEFFFFFFFFFFFFF), "1.000000000e+000"},  // just below 1
        {from_bits(0x3FB9999999999999), "1.000000000e-001"},  // just below 0.1
    };
    expect_texts(std::begin(cases), std::end(cases));
}

// The sixteen-digit form is rounded again to ten digits, so these differ from
// a single rounding of the value.
TEST(FormatCoefficient, TwoRoundings) {
    // In the last row the double is exactly half-way: 1234567890.5 goes up to 1.234567891,
    // although the last kept digit, 0, is even.
    const Case cases[] = {
        {9.9999999995, "1.000000000e+001"},  {0.42803870125, "4.280387013e-001"},
        {0.59534172655, "5.953417265e-001"}, {9.0392779555e-07, "9.039277955e-007"},
        {1234567890.5, "1.234567891e+009"},
    };
    expect_texts(std::begin(cases), std::end(cases));
}

TEST(FormatCoefficient, ExtremeMagnitudes) {
    // Subnormals have fewer significant bits: 1e-320 is stored as 2024 times the smallest
    // subnormal, hence 9.999888672e-321.
    const Case cases[] = {
        {std::numeric_limits<double>::max(), "1.797693135e+308"},
        {-std::numeric_limits<double>::max(), "-1.797693135e+308"},
        {std::numeric_limits<double>::min(), "2.225073859e-308"},
        {std::numeric_limits<double>::denorm_min(), "4.940656458e-324"},
        {1e-320, "9.999888672e-321"},
        {from_bits(0x000FFFFFFFFFFFFF), "2.225073859e-308"},  // the largest subnormal
    };
    expect_texts(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace tapsplit
