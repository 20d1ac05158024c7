#include <gtest/gtest.h>

#include <cstdint>

#include "exact_conversions.hpp"
#include "exact_integer.hpp"
#include "numtext/wide_powers_of_ten.hpp"

namespace tapsplit {
namespace {

using testing::divide_to_wide_quotient;
using testing::exact_fraction;
using testing::ExactFraction;

// Every entry is 10^e cut to 128 bits: 2^127 <= T <= 10^e × 2^-b < T + 1 for
// the exponent b of the entry, recomputed from exact integers as
// floor(10^e × 2^-b) in two 64-bit halves.
TEST(WidePowersOfTen, EveryEntryIsThePowerCutTo128Bits) {
    for (int e = smallest_wide_power_of_ten; e <= largest_wide_power_of_ten; ++e) {
        const int b = wide_power_of_ten_exponent(e);
        // 10^e × 2^-b = numerator / denominator, split as high × 2^64 + low.
        const ExactFraction power = exact_fraction(1, e, -b);
        const auto [high, low] = divide_to_wide_quotient(power.numerator, power.denominator);

        const WidePowerOfTen& entry = wide_power_of_ten(e);
        EXPECT_EQ(entry.high, high) << "10^" << e;
        EXPECT_EQ(entry.low, low) << "10^" << e;
        EXPECT_NE(entry.high >> 63, 0U) << "10^" << e << ": the top bit must be set";
    }
}

}  // namespace
}  // namespace tapsplit
