// Where long double is the x87 80-bit type, its hardware roundings are an
// independent reference for the integer arithmetic: the same products, sums
// and conversions to double must agree bit for bit.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

#include "numtext/extended.hpp"
#include "numtext/powers_of_ten.hpp"
#include "numtext/sixteen_digits.hpp"
#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::bits_of;
using testing::from_bits;

#if LDBL_MANT_DIG == 64

// A macro, because GTEST_SKIP() returns from the function it stands in, which has to be the test
// itself. The volatile operand makes the addition happen at run time: 1 + 2^-63 needs all 64
// significand bits, so rounding to fewer gives 1 back and the test is skipped.
#define REQUIRE_X87()                                                                                \
    do {                                                                                             \
        volatile long double one = 1;                                                                \
        if (one + std::ldexp(1.0L, -63) == one)                                                      \
            GTEST_SKIP() << "long double is 80-bit here but does not round to a 64-bit significand"; \
    } while (false)

// The top bit of the significand weighs 2^exponent, hence the 63: significand 2^63 with exponent 0
// is 1. A 64-bit integer converts to this long double without rounding.
long double to_long_double(const Extended& x) {
    const long double magnitude = std::ldexp(static_cast<long double>(x.significand), x.exponent - 63);
    return x.negative ? -magnitude : magnitude;
}

// frexp() gives a fraction in [1/2, 1), so 2^64 times it is a whole number with bit 63 set, and
// the exponent drops by one: 1 gives 0.5 and 1, then 2^63 and 0. Zero has no such form and keeps
// just its sign.
Extended from_long_double(long double x) {
    if (x == 0) return {0, 0, std::signbit(x)};
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(x), &exponent);
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 1, std::signbit(x)};
}

// x × 10^n with the same factors, in hardware.
long double scaled_in_hardware(long double x, int n) {
    const auto& factors = n < 0 ? negative_powers_of_ten : powers_of_ten;
    const auto magnitude = static_cast<unsigned>(n < 0 ? -n : n);
    // Each product rounds, so the order of the factors matters: another one could change the last
    // bit. For n = -346, 346 = 5×64 + 3×8 + 2 has three nonzero octal digits and takes three
    // factors.
    for (int place = 0; place < octal_places; ++place) {
        const unsigned digit = octal_digit(magnitude, place);
        if (digit != 0) x *= to_long_double(factors[power_of_ten_factor_index(place, digit)]);
    }
    return x;
}

// A failed ASSERT leaves this helper only; the calling test goes on with its next statement.
void expect_same(const Extended& got, long double expected, const char* what, std::uint64_t input, int n) {
    const Extended want = from_long_double(expected);
    ASSERT_TRUE(got.significand == want.significand && got.exponent == want.exponent &&
                got.negative == want.negative)
        << what << ": input " << std::hex << input << std::dec << ", n = " << n << ": got " << std::hex
        << got.significand << " * 2^" << std::dec << got.exponent << ", hardware " << std::hex
        << want.significand << " * 2^" << std::dec << want.exponent;
}

TEST(X87CrossCheck, ScalingAndRoundingToDoubleAgree) {
    REQUIRE_X87();
    std::mt19937_64 rng(80);
    for (int round = 0; round < 1600; ++round) {
        const std::uint64_t significand = rng() | (std::uint64_t{1} << 63);
        // The ends lie outside the range of double: 2^63 × 10^314 converts to infinity and 2^64 ×
        // 10^-346 to zero, so overflow and subnormal results are compared too.
        for (int n = -346; n <= 314; ++n) {
            const Extended ours = scale_by_power_of_ten(extended_from_integer(significand), n);
            const long double hardware = scaled_in_hardware(static_cast<long double>(significand), n);
            expect_same(ours, hardware, "scaled", significand, n);
            ASSERT_EQ(bits_of(to_double(ours)), bits_of(static_cast<double>(hardware)))
                << "to double: input " << std::hex << significand << std::dec << ", n = " << n;
        }
    }
}

TEST(X87CrossCheck, ScalingOfTheTextFormAgrees) {
    REQUIRE_X87();
    std::mt19937_64 rng(8087);
    // Exact, as long doubles just below 1 are 2^-64 apart.
    const long double limit = 1.0L - std::ldexp(922.0L, -64);
    const long double tenth = to_long_double(negative_powers_of_ten[0]);
    for (int round = 0; round < 1000000; ++round) {
        // The shift clears the sign bit, leaving positive values; infinities, NaNs and zero are
        // skipped, subnormals stay in.
        std::uint64_t bits = rng() >> 1;
        if ((bits >> 52) == 0x7FF || bits == 0) continue;
        const Extended magnitude = extended_from_double(from_bits(bits));
        const UnitScaling ours = scale_to_unit(magnitude);
        // The same estimate, then the scaling and its correction in hardware.
        int estimate = decimal_exponent_estimate(magnitude.exponent, magnitude.significand);
        long double t = scaled_in_hardware(static_cast<long double>(from_bits(bits)), -estimate);
        // A product at or above the limit moves up one decimal exponent, so 1.0 becomes about 0.1.
        // This is a second rounded multiplication, and it uses the table's own factor so that both
        // sides round the same product.
        if (t >= limit) {
            ++estimate;
            t *= tenth;
        }
        ASSERT_EQ(ours.exponent, estimate) << std::hex << bits;
        expect_same(ours.t, t, "unit scaling", bits, estimate);
    }
}

TEST(X87CrossCheck, PairSumsAgree) {
    REQUIRE_X87();
    std::mt19937_64 rng(8);
    for (int round = 0; round < 1000000; ++round) {
        const std::uint64_t a = rng();
        if (((a >> 52) & 0x7FF) == 0x7FF) continue;
        // A second term within 70 binary places of the first, so that carries,
        // cancellations and sticky bits all occur.
        const int field = static_cast<int>((a >> 52) & 0x7FF) + static_cast<int>(rng() % 141) - 70;
        // Field 2047 would make an infinity or a NaN, so the field is held to 0..2046. A field of
        // 10 with a draw of -70 gives -60, which becomes 0: a subnormal or zero.
        const std::uint64_t clamped = static_cast<std::uint64_t>(field < 0 ? 0 : field > 2046 ? 2046 : field);
        const std::uint64_t b = (rng() & 0x800FFFFFFFFFFFFF) | (clamped << 52);
        const double first = from_bits(a);
        const double second = from_bits(b);
        // Rounded twice, to 64 bits by the addition and then to 53 by the conversion; the result
        // can differ from a sum rounded once.
        const double hardware =
            static_cast<double>(static_cast<long double>(first) + static_cast<long double>(second));
        const PairSum ours = pair_sum(first, second);
        ASSERT_TRUE(testing::same_coefficient(ours.value, hardware))
            << std::hexfloat << first << " + " << second << ": got " << ours.value << ", hardware "
            << hardware;
        // Two finite doubles cannot overflow a long double, so an infinity here comes from the
        // conversion to double.
        ASSERT_EQ(ours.fault == SumFault::overflow, std::isinf(hardware))
            << std::hexfloat << first << " + " << second;
    }
}

#else

// Keeps a test in the suite on such platforms, reported as skipped with the reason.
TEST(X87CrossCheck, NeedsTheX87LongDouble) {
    GTEST_SKIP() << "long double is not the x87 80-bit type here (LDBL_MANT_DIG is " << LDBL_MANT_DIG
                 << "), so there is no hardware 64-bit-significand reference";
}

#endif

}  // namespace
}  // namespace tapsplit
