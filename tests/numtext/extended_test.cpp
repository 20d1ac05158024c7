/*
 * These tests hold Extended to known answers in three ways: rounding to double, taking a double
 * in, and multiplying. A value is significand / 2^63 × 2^exponent with a separate sign, and the
 * cases are written in that field order. The tests share only the constant for the leading
 * significand bit and run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "numtext/extended.hpp"
#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::bits_of;
using testing::from_bits;

// The significand of an exact power of two, and the smallest one with its leading bit set; or-ing
// in lower bits builds values between 1 and 2 at exponent 0.
constexpr std::uint64_t top = std::uint64_t{1} << 63;

TEST(Extended, RoundsToDoubleAtTheEdgesOfTheRange) {
    struct Case {
        Extended value;
        std::uint64_t expected;
    };
    // A normal double keeps 53 of the 64 bits, so the low eleven decide and 0x400 is exactly half.
    // Subtracting 1023 from all ones leaves 0x400 there under an odd kept part, so the tie carries
    // up to 2^1024, infinity; subtracting one more falls below half.
    const Case cases[] = {
        // The overflow threshold 2^1024 - 2^970 and just below it.
        {{~std::uint64_t{0} - 1023, 1023, false}, 0x7FF0000000000000},
        {{~std::uint64_t{0} - 1024, 1023, false}, 0x7FEFFFFFFFFFFFFF},
        {{~std::uint64_t{0} - 1023, 1023, true}, 0xFFF0000000000000},
        {{top, 1024, false}, 0x7FF0000000000000},
        // Ties to even in the normal range: 1 + 2^-53 and 1 + 3 × 2^-53.
        {{top | 0x400, 0, false}, 0x3FF0000000000000},
        {{top | 0xC00, 0, false}, 0x3FF0000000000002},
        {{top | 0x401, 0, false}, 0x3FF0000000000001},
        // Gradual underflow: half the smallest subnormal is a tie to zero,
        // anything above it rounds to the smallest subnormal.
        {{top, -1075, false}, 0},
        {{top | 1, -1075, false}, 1},
        {{top, -1074, false}, 1},
        {{~std::uint64_t{0}, -1076, false}, 0},
        {{top | (top >> 1), -1074, false}, 2},  // 1.5 × 2^-1074 goes to even
        {{top, -1073, true}, 0x8000000000000002},
        // The largest subnormal rounds up into the smallest normal.
        {{~std::uint64_t{0}, -1023, false}, 0x0010000000000000},
        {{top, -1022, false}, 0x0010000000000000},
        {{top, -2000, true}, 0x8000000000000000},
    };
    for (const Case& c : cases) {
        // Bit patterns are compared because == would not tell -0.0 from 0.0, the result expected
        // of the negative underflow.
        EXPECT_EQ(bits_of(to_double(c.value)), c.expected)
            << std::hex << "significand " << c.value.significand << std::dec << " exponent "
            << c.value.exponent;
    }
}

TEST(Extended, TakesEveryDoubleExactly) {
    const double cases[] = {1.0,
                            -2.5,
                            1e300,
                            from_bits(1),
                            from_bits(0x000FFFFFFFFFFFFF),
                            from_bits(0x0010000000000000),
                            from_bits(0x7FEFFFFFFFFFFFFF)};
    for (const double x : cases) {
        EXPECT_EQ(bits_of(to_double(extended_from_double(x))), bits_of(x)) << std::hexfloat << x;
        // Subnormals too must arrive with the leading bit set, though their own format has no
        // implicit one.
        EXPECT_GE(extended_from_double(x).significand, top) << std::hexfloat << x;
    }
    // The single set bit of 2^-1074 moves up to bit 63, and the exponent then names that power
    // directly.
    EXPECT_EQ(extended_from_double(from_bits(1)).exponent, -1074);
}

TEST(Extended, MultiplicationRoundsTiesToEven) {
    struct Case {
        Extended a, b, expected;
    };
    // (2^63 + 1)(2^63 + 2^62) / 2^63 = 2^63 + 2^62 + 1 + 1/2: a tie, to even.
    // (2^63 + 3)(2^63 + 2^62) / 2^63 = 2^63 + 2^62 + 4 + 1/2: to even, downwards.
    const Case cases[] = {
        {{top | 1, 0, false}, {top | (top >> 1), 0, true}, {top | (top >> 1) | 2, 0, true}},
        {{top | 3, 0, false}, {top | (top >> 1), 0, false}, {top | (top >> 1) | 4, 0, false}},
        {{~std::uint64_t{0}, 0, false}, {~std::uint64_t{0}, 0, false}, {~std::uint64_t{0} - 1, 1, false}},
        {{top | 1, 5, false}, {top, -7, false}, {top | 1, -2, false}},
    };
    // The third case squares 2^64 - 1: the product passes 2^127, so it is scaled by 2^64 instead
    // of 2^63 and the exponent grows by one. The fourth multiplies by a power of two, which
    // changes only the exponent, 5 - 7 = -2.
    for (const Case& c : cases) {
        const Extended got = multiply(c.a, c.b);
        EXPECT_EQ(got.significand, c.expected.significand)
            << std::hex << c.a.significand << " * " << c.b.significand;
        EXPECT_EQ(got.exponent, c.expected.exponent)
            << std::hex << c.a.significand << " * " << c.b.significand;
        EXPECT_EQ(got.negative, c.expected.negative);
    }
}

}  // namespace
}  // namespace tapsplit
