#include <gtest/gtest.h>

#include <cstdint>

#include "exact_conversions.hpp"
#include "exact_integer.hpp"
#include "numtext/wide_powers_of_ten.hpp"

namespace tapsplit {
namespace {

using testing::divide_to_small_quotient;
using testing::ExactInteger;

// Every entry is 10^e cut to 128 bits: 2^127 <= T <= 10^e × 2^-b < T + 1 for
// the exponent b of the entry, recomputed from exact integers as
// floor(10^e × 2^-b) in two 64-bit halves.
TEST(WidePowersOfTen, EveryEntryIsThePowerCutTo128Bits) {
    for (int e = smallest_wide_power_of_ten; e <= largest_wide_power_of_ten; ++e) {
        const int b = wide_power_of_ten_exponent(e);
        // 10^e × 2^-b = numerator / denominator, split as high × 2^64 + low.
        ExactInteger numerator(1);
        ExactInteger denominator(1);
        if (e >= 0) {
            numerator = ExactInteger::power_of_ten(e);
        } else {
            denominator = ExactInteger::power_of_ten(-e);
        }
        if (b >= 0) {
            denominator.shift_left(b);
        } else {
            numerator.shift_left(-b);
        }
        ExactInteger high_denominator = denominator;
        high_denominator.shift_left(64);
        const std::uint64_t high = divide_to_small_quotient(numerator, high_denominator).value;
        ExactInteger rest = high_denominator;
        rest.multiply_word(high);
        ExactInteger low_numerator = numerator;
        low_numerator.subtract(rest);
        const std::uint64_t low = divide_to_small_quotient(low_numerator, denominator).value;

        const WidePowerOfTen& entry = wide_power_of_ten(e);
        EXPECT_EQ(entry.high, high) << "10^" << e;
        EXPECT_EQ(entry.low, low) << "10^" << e;
        EXPECT_NE(entry.high >> 63, 0U) << "10^" << e << ": the top bit must be set";
    }
}

}  // namespace
}  // namespace tapsplit
