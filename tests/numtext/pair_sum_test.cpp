#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::bits_of;
using testing::same_coefficient;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double largest = std::numeric_limits<double>::max();

struct Case {
    double first, second, expected;
    SumFault fault;
};

TEST(PairSum, RoundsTwiceAndReportsOnlyOverflowAndInvalid) {
    const Case cases[] = {
        {0.5, -0.25, 0.25, SumFault::none},
        {0.1, -0.1, 0, SumFault::none},
        {1e-310, 1e-310, 1e-310 * 2, SumFault::none},
        {-1e-320, 3e-320, testing::from_bits(bits_of(3e-320) - bits_of(1e-320)), SumFault::none},
        // The first rounding leaves the tie 1 + 2^-53, which goes to even.
        {1, std::ldexp(1.0, -53) + std::ldexp(1.0, -105), 1, SumFault::none},
        {std::ldexp(1.0, -53) + std::ldexp(1.0, -105), 1, 1, SumFault::none},
        {1e16, 1.0000000000000002, 1e16, SumFault::none},
        {1, -std::ldexp(1.0, -54) - std::ldexp(1.0, -120), 1, SumFault::none},
        // Where the first rounding leaves no tie, the result is the single rounding.
        {1, std::ldexp(1.0, -53) + std::ldexp(1.0, -62), 1 + std::ldexp(1.0, -52), SumFault::none},
        {1, -std::ldexp(1.0, -64), 1, SumFault::none},
        {1e300, -1e-300, 1e300, SumFault::none},
        {largest, 0, largest, SumFault::none},
        {largest, -largest, 0, SumFault::none},
        {largest, std::ldexp(1.0, 969), largest, SumFault::none},
        {1e308, 1e308, infinity, SumFault::overflow},
        {-1e308, -1e308, -infinity, SumFault::overflow},
        // Exactly the threshold 2^1024 - 2^970, and just below it by less than
        // the 64-bit step: both reach it after the first rounding.
        {largest, std::ldexp(1.0, 970), infinity, SumFault::overflow},
        {largest, std::ldexp(1.0, 970) - std::ldexp(1.0, 918), infinity, SumFault::overflow},
        {infinity, 1, infinity, SumFault::none},
        {-3, -infinity, -infinity, SumFault::none},
        {infinity, infinity, infinity, SumFault::none},
        {-infinity, -infinity, -infinity, SumFault::none},
    };
    for (const Case& c : cases) {
        const PairSum got = pair_sum(c.first, c.second);
        EXPECT_TRUE(same_coefficient(got.value, c.expected))
            << std::hexfloat << c.first << " + " << c.second << " gave " << got.value << ", expected "
            << c.expected;
        EXPECT_EQ(got.fault, c.fault) << std::hexfloat << c.first << " + " << c.second;
    }
}

TEST(PairSum, WritesTheSumOfTheFileExample) {
    EXPECT_EQ(testing::formatted(pair_sum(0.001, 2).value), "2.001000000e+000");
    EXPECT_EQ(testing::formatted(pair_sum(0.5, -0.25).value), "2.500000000e-001");
}

TEST(PairSum, InfinitiesOfOppositeSignAreInvalid) {
    EXPECT_EQ(pair_sum(infinity, -infinity).fault, SumFault::invalid);
    EXPECT_EQ(pair_sum(-infinity, infinity).fault, SumFault::invalid);
}

}  // namespace
}  // namespace tapsplit
