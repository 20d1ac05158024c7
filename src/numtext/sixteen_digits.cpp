// The sixteen-digit form of a magnitude: scaled into [1/10, 1) by the estimate
// and at most one correction, then cut with a fixed bias (docs/numbers.md).
#include "numtext/sixteen_digits.hpp"

#include <cstdint>

#include "numtext/powers_of_ten.hpp"
#include "numtext/small_powers_of_ten.hpp"

namespace tapsplit {

UnitScaling scale_to_unit(Extended magnitude) {
    int estimate = decimal_exponent_estimate(magnitude.exponent, magnitude.significand);
    Extended t = scale_by_power_of_ten(magnitude, -estimate);

    // From 1 - 922 * 2^-64 up the estimate was k - 1.
    if (t.exponent >= 0 || (t.exponent == -1 && t.significand >= 0 - digit_bias)) {
        ++estimate;
        t = multiply(t, negative_powers_of_ten[0]);
    }
    return {t, estimate};
}

std::uint64_t sixteen_digits(Extended t) {
    // t + bias as a multiple of 2^-72 (t >= 1/16 keeps it whole), times 10^16.
    const int scale = 8 - (-1 - t.exponent);
    const uint128 fraction = (static_cast<uint128>(t.significand) << scale) + (digit_bias << 8);
    return high_half((fraction * ten_to_the(16)) >> 8);
}

}  // namespace tapsplit
