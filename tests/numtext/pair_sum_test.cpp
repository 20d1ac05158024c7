#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "numtext/extended.hpp"
#include "numtext/ieee754.hpp"
#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::bits_of;
using testing::same_coefficient;
using testing::scaled_count;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double largest = std::numeric_limits<double>::max();

struct Case {
    double first, second, expected;
    SumFault fault;
};

const Case cases_of_the_table[] = {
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

TEST(PairSum, RoundsTwiceAndReportsOnlyOverflowAndInvalid) {
    for (const Case& c : cases_of_the_table) {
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

// The sum as add() rounds it, then to double: what pair_sum gives for any
// finite pair, whether or not it reads the sum straight from the integers.
PairSum rounded_by_add(double first, double second) {
    const double sum = to_double(add(extended_from_double(first), extended_from_double(second)));
    return {sum, std::isinf(sum) ? SumFault::overflow : SumFault::none};
}

// A double of the given exponent field with random sign and fraction; now and
// then a fraction of few bits, or all ones, where carries and ties gather.
double random_double(std::mt19937_64& rng, int field) {
    std::uint64_t fraction = rng() & ieee754::fraction_mask;
    const std::uint64_t shape = rng() % 8;
    if (shape == 0) fraction &= ~std::uint64_t{0} << (rng() % 53);
    if (shape == 1) fraction |= ieee754::fraction_mask >> (rng() % 53);
    return testing::from_bits(ieee754::sign_bits(rng() % 2 == 0) |
                              static_cast<std::uint64_t>(field) << ieee754::fraction_bits | fraction);
}

// Pairs of every distance of exponents around the widest that is read exactly,
// at the ends of the range (overflow, sums and differences that fall below the
// normal range), with subnormals and zeros, and pairs that cancel to nothing
// or to a few bits.
TEST(PairSum, SameAsTheRoundedAddOnTenMillionPairs) {
    std::mt19937_64 rng(1729);
    const long rounds = scaled_count(10000000);
    for (long i = 0; i < rounds; ++i) {
        const std::uint64_t where = rng() % 8;
        const int field = where == 0   ? 1 + static_cast<int>(rng() % 16)
                          : where == 1 ? ieee754::exponent_field_max - 1 - static_cast<int>(rng() % 16)
                                       : 1 + static_cast<int>(rng() % (ieee754::exponent_field_max - 1));
        const double first = random_double(rng, field);
        const int other = field - static_cast<int>(rng() % 14);
        double second = other >= 1 ? random_double(rng, other) : random_double(rng, 0);
        const std::uint64_t twist = rng() % 16;
        if (twist == 0) second = -first;
        if (twist == 1) second = testing::from_bits(testing::bits_of(-first) + rng() % 5 - 2);
        if (twist == 2) second = testing::from_bits(ieee754::sign_bits(rng() % 2 == 0));
        if (!std::isfinite(second)) second = -first;  // a step past the largest double
        const bool swapped = rng() % 2 == 0;
        const double a = swapped ? second : first;
        const double b = swapped ? first : second;
        const PairSum got = pair_sum(a, b);
        const PairSum expected = rounded_by_add(a, b);
        ASSERT_EQ(bits_of(got.value), bits_of(expected.value)) << std::hexfloat << a << " + " << b;
        ASSERT_EQ(got.fault, expected.fault) << std::hexfloat << a << " + " << b;
    }
}

// The fault alone, found without the sum below the top of the range, against
// the fault of the sum: every case above, and random pairs whose exponents
// stand around the border of the shortcut (2^1022) and the largest double,
// infinities and NaNs among them.
TEST(PairSum, FaultAloneIsTheFaultOfTheSum) {
    for (const Case& c : cases_of_the_table) {
        EXPECT_EQ(pair_sum_fault(c.first, c.second), c.fault)
            << std::hexfloat << c.first << " + " << c.second;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(pair_sum_fault(infinity, -infinity), SumFault::invalid);
    EXPECT_EQ(pair_sum_fault(nan, -infinity), SumFault::none);
    EXPECT_EQ(pair_sum_fault(std::ldexp(1.0, 1023), std::ldexp(1.0, 1023)), SumFault::overflow);
    std::mt19937_64 rng(4099);
    const long rounds = scaled_count(1000000);
    for (long i = 0; i < rounds; ++i) {
        const auto near_top = [&rng] {
            return rng() % 4 == 0
                       ? static_cast<int>(rng() % static_cast<std::uint64_t>(ieee754::exponent_field_max + 1))
                       : ieee754::exponent_field_max - static_cast<int>(rng() % 8);
        };
        const double a = random_double(rng, near_top());
        const double b = random_double(rng, near_top());
        ASSERT_EQ(pair_sum_fault(a, b), pair_sum(a, b).fault) << std::hexfloat << a << " + " << b;
    }
}

// The check leaves out the sum of a pair with a member below 2^969 in
// magnitude: with any other member, the largest double and the infinities
// among them, the sum has no fault.
TEST(PairSum, AMemberBelowTwoToThe969FaultsNoSum) {
    std::mt19937_64 rng(6151);
    const double others[] = {largest, -largest, infinity, -infinity};
    const long rounds = scaled_count(1000000);
    for (long i = 0; i < rounds; ++i) {
        const int field =
            ieee754::exponent_bias + 968 - static_cast<int>(rng() % 4 == 0 ? rng() % 2000 : rng() % 4);
        const double small = field >= 1 ? random_double(rng, field) : 0.0;
        const double other =
            rng() % 2 == 0
                ? others[rng() % 4]
                : random_double(rng, ieee754::exponent_field_max - 1 - static_cast<int>(rng() % 4));
        ASSERT_EQ(pair_sum(small, other).fault, SumFault::none) << std::hexfloat << small << " + " << other;
        ASSERT_EQ(pair_sum(other, small).fault, SumFault::none) << std::hexfloat << other << " + " << small;
    }
}

}  // namespace
}  // namespace tapsplit
