// The decimal exponent estimates of the exponent-form text, each checked over
// its whole stated domain against exact powers of ten.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "exact_integer.hpp"
#include "numtext/log10_estimate.hpp"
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

// floor(e × log10 2) is the k with 10^k <= 2^e < 10^(k+1): both sides of that
// held to exact integers for every e of the domain, and the estimate shown to
// go wrong just outside it, so that the stated domain is the true one.
TEST(FloorLog10OfPowerOfTwo, IsExactOverItsWholeDomain) {
    const auto exact_floor = [](int e) {
        // 10^k <= 2^e exactly when 2^max(-e, 0) × 10^max(k, 0) <= 2^max(e, 0) × 10^max(-k, 0).
        const auto at_most = [e](int k) {
            ExactInteger left = ExactInteger::power_of_ten(k > 0 ? k : 0);
            left.shift_left(e < 0 ? -e : 0);
            ExactInteger right = ExactInteger::power_of_ten(k < 0 ? -k : 0);
            right.shift_left(e > 0 ? e : 0);
            return !right.less_than(left);
        };
        // 0.301 < log10 2 < 0.302: a start at or below the floor, close to it.
        int k = e >= 0 ? e * 301 / 1000 : -((-e * 302 + 999) / 1000);
        EXPECT_TRUE(at_most(k)) << "the start for 2^" << e << " lies above the floor";
        while (at_most(k + 1)) ++k;
        return k;
    };
    for (int e = -log10_estimate_domain; e <= log10_estimate_domain; ++e) {
        ASSERT_EQ(floor_log10_of_power_of_two(e), exact_floor(e)) << "2^" << e;
    }
    for (const int e : {-log10_estimate_domain - 1, log10_estimate_domain + 1}) {
        EXPECT_NE((e * 78913) >> 18, exact_floor(e)) << "2^" << e << " lies outside the domain";
    }
}

}  // namespace
}  // namespace tapsplit
