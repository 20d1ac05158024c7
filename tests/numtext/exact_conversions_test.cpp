// The exact references of the property tests, on values whose answers are
// known: a wrong reference would let a wrong conversion through, or fail a
// right one, on a million values at once.
#include <gtest/gtest.h>

#include <cstdint>

#include "exact_conversions.hpp"
#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::bits_of;
using testing::exact_leading_digits;
using testing::exact_nearest_double;
using testing::from_bits;

TEST(ExactConversions, NearestDoubleOfADecimal) {
    struct Case {
        std::uint64_t digits;
        int exponent;
        std::uint64_t expected;  // bit pattern
    };
    const Case cases[] = {
        {1, 0, 0x3FF0000000000000},
        {1, -1, 0x3FB999999999999A},
        {1, 23, 0x44B52D02C7E14AF6},  // just below 10^23: the nearest lies under it
        {609022487516305, -15, 0x3FE37D1CBA4D27B7},  // just below a midpoint
        {13614581028572278, -13, 0x409545D518EA57FD},  //
        {9007199254740993, 0, 0x4340000000000000},  // 2^53 + 1: the tie goes to the even 2^53
        {9007199254740995, 0, 0x4340000000000002},  // 2^53 + 3: the tie goes to the even 2^53 + 4
        {17976931348623158, 292, 0x7FEFFFFFFFFFFFFF},  // the largest double
        {17976931348623159, 292, 0x7FF0000000000000},  // past the midpoint to 2^1024
        {22250738585072012, -324, 0x0010000000000000},  // the smallest normal double
        {22250738585072011, -324, 0x000FFFFFFFFFFFFF},  // the largest subnormal one
        {24703282292062328, -340, 0x0000000000000001},  // just above half the smallest subnormal
        {24703282292062327, -340, 0x0000000000000000},  // just below it
        {5, -324, 0x0000000000000001},  //
        {1, -400, 0x0000000000000000},  //
        {1, 400, 0x7FF0000000000000},  //
        {0, 5, 0x0000000000000000},  //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bits_of(exact_nearest_double(false, c.digits, c.exponent)), c.expected)
            << c.digits << "e" << c.exponent;
        EXPECT_EQ(bits_of(exact_nearest_double(true, c.digits, c.exponent)), c.expected | 0x8000000000000000)
            << "-" << c.digits << "e" << c.exponent;
    }
}

TEST(ExactConversions, LeadingDigitsOfADouble) {
    struct Case {
        std::uint64_t bits;
        std::uint64_t digits;
        int exponent;
        bool exact;
    };
    const Case cases[] = {
        {0x3FF0000000000000, 1000000000000000000, 0, true},  // 1
        {0x3FE0000000000000, 5000000000000000000, -1,
         true},  // 0.5: the first guess of the exponent is one high
        {0x41D26580B4A00000, 1234567890500000000, 9, true},  // 1234567890.5
        {0x3FB999999999999A, 1000000000000000055, -1, false},  // 0.1000000000000000055511...
        {0x3EAE54AE3E66AE9A, 9039277955499999500, -7, false},  // 9.0392779554999995001...e-7
        {0x7FEFFFFFFFFFFFFF, 1797693134862315708, 308, false},  // the largest double
        {0x0010000000000000, 2225073858507201383, -308, false},  // the smallest normal double
        {0x0000000000000001, 4940656458412465441, -324, false},  // the smallest subnormal double
        {0x4410000000000000, 7378697629483820646, 19, false},  // 2^66 = 73786976294838206464
        {0x3FEFFFFFFFFFFFFF, 9999999999999998889U, -1, false},  // just below 1
    };
    for (const Case& c : cases) {
        for (const std::uint64_t sign : {std::uint64_t{0}, std::uint64_t{1} << 63}) {
            const testing::LeadingDigits got = exact_leading_digits(from_bits(c.bits | sign));
            EXPECT_EQ(got.digits, c.digits) << std::hex << c.bits;
            EXPECT_EQ(got.exponent, c.exponent) << std::hex << c.bits;
            EXPECT_EQ(got.exact, c.exact) << std::hex << c.bits;
        }
    }
}

}  // namespace
}  // namespace tapsplit
