/*
 * Checks the stored powers of ten, positive and negative, against significands and exponents
 * worked out bit by bit with ExactInteger, then checks how an exponent is split into those powers.
 * round_integer gives the reference for 10^j and round_reciprocal the one for 10^-j; both return a
 * Rounded that is compared with the table entry field by field. The later tests follow the octal
 * digits of an exponent to their table entries and then to the product that scale_by_power_of_ten
 * builds from them.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "exact_integer.hpp"
#include "numtext/powers_of_ten.hpp"

namespace tapsplit {
namespace {

using testing::ExactInteger;

// The top bit of the significand is set, so the exponent is the position of the value's leading
// bit: 10 is 0xA000000000000000 with exponent 3.
struct Rounded {
    std::uint64_t significand;
    int exponent;  // value = significand × 2^(exponent − 63)
};

// The nearest 64-bit significand to a big integer, ties to even.
Rounded round_integer(const ExactInteger& n) {
    const int length = n.bit_length();
    std::uint64_t significand = 0;
    // For an integer shorter than 64 bits the index goes below zero, so this relies on bit()
    // answering false there: 10 has length 4, and i = 4 asks for bit -1.
    for (int i = 0; i < 64; ++i) significand = (significand << 1) | (n.bit(length - 1 - i) ? 1 : 0);
    const int round_bit = length - 65;
    const bool up = n.bit(round_bit) && (n.any_bit_below(round_bit) || (significand & 1) != 0);
    int exponent = length - 1;
    // Rounding up 64 one bits wraps to zero; the value is then the next power of two, so the top
    // bit is put back and the exponent grows by one.
    if (up && ++significand == 0) {
        significand = std::uint64_t{1} << 63;
        ++exponent;
    }
    return {significand, exponent};
}

// The nearest 64-bit significand to 1 / d for d > 1 not a power of two, by
// long division of 2^(L + 64) by d, where 2^(L-1) < d < 2^L.
Rounded round_reciprocal(const ExactInteger& d) {
    const int length = d.bit_length();
    ExactInteger remainder(1);
    std::uint64_t quotient = 0;  // the top 64 of the 65 quotient bits
    bool round_bit = false;
    // Step i yields the quotient bit of weight 2^(length + 64 - i). With d = 10 the length is 4,
    // and steps 4 onwards give 1100 1100 and so on; the round bit is 1, which turns the final C
    // into D, as in the row for -1 below.
    for (int i = 0; i <= length + 64; ++i) {
        bool quotient_bit = false;
        // One subtraction is enough: the remainder was below d before it was doubled, so it is now
        // below 2d.
        if (!remainder.less_than(d)) {
            remainder.subtract(d);
            quotient_bit = true;
        }
        // The first `length` steps only bring the numerator up to size.
        if (i >= length) {
            if (i < length + 64) {
                quotient = (quotient << 1) | (quotient_bit ? 1 : 0);
            } else {
                round_bit = quotient_bit;
            }
        }
        remainder.shift_left_one();
    }
    // 1/d lies between 2^-length and 2^-(length-1), so the leading bit weighs 2^-length.
    int exponent = -length;
    const bool up = round_bit && (!remainder.is_zero() || (quotient & 1) != 0);
    if (up && ++quotient == 0) {
        quotient = std::uint64_t{1} << 63;
        ++exponent;
    }
    return {quotient, exponent};
}

TEST(PowersOfTen, EveryFactorIsTheNearest64BitValue) {
    for (std::size_t entry = 0; entry < power_of_ten_factor_count; ++entry) {
        const int j = power_of_ten_factor_exponent(entry);
        const ExactInteger power = ExactInteger::power_of_ten(j);
        const Rounded up = round_integer(power);
        EXPECT_EQ(powers_of_ten[entry].significand, up.significand) << "10^" << j;
        EXPECT_EQ(powers_of_ten[entry].exponent, up.exponent) << "10^" << j;
        EXPECT_FALSE(powers_of_ten[entry].negative) << "10^" << j;
        const Rounded down = round_reciprocal(power);
        EXPECT_EQ(negative_powers_of_ten[entry].significand, down.significand) << "10^-" << j;
        EXPECT_EQ(negative_powers_of_ten[entry].exponent, down.exponent) << "10^-" << j;
        EXPECT_FALSE(negative_powers_of_ten[entry].negative) << "10^-" << j;
    }
}

TEST(PowersOfTen, FactorExponentsFollowTheOctalDigits) {
    // The entries run through 1 to 7, then 8 to 56 in eights, then 64 to 320 in sixty-fours. The
    // last place stops at digit 5 because 346 is 532 in octal.
    const int expected[power_of_ten_factor_count] = {1,  2,  3,  4,  5,  6,   7,   8,   16, 24,
                                                     32, 40, 48, 56, 64, 128, 192, 256, 320};
    for (std::size_t i = 0; i < power_of_ten_factor_count; ++i)
        EXPECT_EQ(power_of_ten_factor_exponent(i), expected[i]) << i;
}

// Every octal digit of every exponent up to 346 has its own entry, holding
// digit × 8^place.
TEST(PowersOfTen, EachOctalDigitFindsItsFactor) {
    bool used[power_of_ten_factor_count] = {};
    for (unsigned magnitude = 0; magnitude <= 346; ++magnitude) {
        int rebuilt = 0;
        for (int place = 0; place < octal_places; ++place) {
            const unsigned digit = octal_digit(magnitude, place);
            // A zero digit has no entry, so it must be skipped before an index is asked for.
            if (digit == 0) continue;
            const std::size_t entry = power_of_ten_factor_index(place, digit);
            ASSERT_LT(entry, power_of_ten_factor_count) << magnitude << ", place " << place;
            EXPECT_EQ(power_of_ten_factor_exponent(entry), static_cast<int>(digit) << (3 * place))
                << magnitude << ", place " << place;
            rebuilt += power_of_ten_factor_exponent(entry);
            used[entry] = true;
        }
        EXPECT_EQ(rebuilt, static_cast<int>(magnitude));
    }
    // Shows that the table holds no entry that exponents up to 346 leave unreached.
    for (std::size_t entry = 0; entry < power_of_ten_factor_count; ++entry) EXPECT_TRUE(used[entry]) << entry;
}

// The factors are taken lowest octal digit first, and a zero digit adds none.
TEST(PowersOfTen, ScalesByOneFactorPerNonZeroOctalDigit) {
    struct Case {
        int n;
        Extended expected;
    };
    // Products are written in the order the factors are applied; 27 is 33 in octal, so entry 2
    // (10^3) comes before entry 9 (10^24).
    const Case cases[] = {
        {0, {0x8000000000000000, 0, false}},
        {1, {0xA000000000000000, 3, false}},
        {8, {0xBEBC200000000000, 26, false}},
        {64, {0xC2781F49FFCFA6D5, 212, false}},
        {-1, {0xCCCCCCCCCCCCCCCD, -4, false}},
        {-320, {0xFD00B897478238D1, -1064, false}},
        {24 + 3, multiply(powers_of_ten[2], powers_of_ten[9])},  // 10^3, then 10^24
        {-(2 + 16), multiply(negative_powers_of_ten[1], negative_powers_of_ten[8])},
        {346, multiply(multiply(powers_of_ten[1], powers_of_ten[9]), powers_of_ten[18])},  // 2 + 24 + 320
    };
    for (const Case& c : cases) {
        const Extended got = scale_by_power_of_ten(extended_from_integer(1), c.n);
        EXPECT_EQ(got.significand, c.expected.significand) << "n = " << c.n;
        EXPECT_EQ(got.exponent, c.expected.exponent) << "n = " << c.n;
    }
}

}  // namespace
}  // namespace tapsplit
