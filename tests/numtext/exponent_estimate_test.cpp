// The decimal exponent estimate of the exponent-form text, checked over its
// whole stated domain against exact powers of ten.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "exact_integer.hpp"
#include "numtext/sixteen_digits.hpp"

namespace tapsplit {
namespace {

using testing::ExactInteger;

// The sign of c × 2^s − 10^t, both sides brought to whole numbers.
int compare_with_power_of_ten(const std::vector<ExactInteger>& powers, std::uint64_t c, int s, int t) {
    ExactInteger left = powers.at(static_cast<std::size_t>(t < 0 ? -t : 0));
    left.multiply_word(c);
    left.shift_left(s > 0 ? s : 0);
    ExactInteger right = powers.at(static_cast<std::size_t>(t > 0 ? t : 0));
    right.shift_left(s < 0 ? -s : 0);
    return left.equals(right) ? 0 : left.less_than(right) ? -1 : 1;
}

// The estimate depends only on the exponent and the top eight significand
// bits b: every magnitude it sees lies in [b, b + 1) × 2^(exponent − 7). For
// each such cell, from the smallest subnormal double's exponent to the largest
// double's, the estimate r must give 10^(r−1) <= the cell's lowest value and
// its top end <= 10^(r+1), so that r is k or k − 1 for every magnitude in it.
TEST(DecimalExponentEstimate, IsTheExponentOrOneBelowForEveryDouble) {
    std::vector<ExactInteger> powers(400);
    powers[0] = ExactInteger(1);
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1];
        powers[i].multiply_small(10);
    }
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        for (std::uint64_t b = 128; b < 256; ++b) {
            const int r = decimal_exponent_estimate(exponent, b << 56);
            const int s = exponent - 7;
            ASSERT_GE(compare_with_power_of_ten(powers, b, s, r - 1), 0)
                << "exponent " << exponent << ", top bits " << b << ": estimate " << r << " too high";
            ASSERT_LE(compare_with_power_of_ten(powers, b + 1, s, r + 1), 0)
                << "exponent " << exponent << ", top bits " << b << ": estimate " << r << " too low";
        }
    }
}

}  // namespace
}  // namespace tapsplit
