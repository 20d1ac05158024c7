// The shortcuts of the two conversions: one wide product with a cut power of
// ten each. Each gives its result only where it is provably the one the
// step-by-step reference gives, and says so; declared here for the tests.
#pragma once

#include <cstdint>

#include "numtext/reference.hpp"

namespace tapsplit {

// Decimal exponents of the shortcut for values: beyond them every result is
// subnormal, zero or an infinity, and the reference is taken.
inline constexpr int smallest_fast_value_exponent = -325;
inline constexpr int largest_fast_value_exponent = 291;

// True with `value` set when the value of `decimal` is certainly that of
// value_by_products; false when the reference must decide.
bool fast_value(DecimalForm decimal, double& value);

// The ten-digit form: digits × 10^(exponent − 10), digits from 10^9 up to 10^10
// (10^10 being a carry out of the tenth digit), as write_ten_digits takes it.
struct TenDigits {
    std::uint64_t digits;
    int exponent;
};

// True with `ten` set when the ten digits of a finite non-zero `value` are
// certainly those of reference_format_coefficient; false otherwise, and for
// zeros, infinities and NaNs.
bool fast_ten_digits(double value, TenDigits& ten);

}  // namespace tapsplit
