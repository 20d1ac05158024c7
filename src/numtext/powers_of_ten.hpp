// Multiplying a double-extended number by a power of ten, the way both number
// conversions scale: by at most three rounded factors, one per octal digit of
// the exponent.
#pragma once

#include <array>

#include "numtext/extended.hpp"

namespace tapsplit {

// The nineteen factors 10^j for j = 1..7, 8..56 in steps of 8 and 64..320 in
// steps of 64, in that order, and their reciprocals 10^-j in the same order,
// each rounded to the nearest 64-bit significand (ties to even).
inline constexpr int power_of_ten_factor_count = 19;
extern const std::array<Extended, power_of_ten_factor_count> powers_of_ten;
extern const std::array<Extended, power_of_ten_factor_count> negative_powers_of_ten;

// The exponent j of table entry i.
constexpr int power_of_ten_factor_exponent(int i) {
    return i < 7 ? i + 1 : i < 14 ? (i - 6) * 8 : (i - 13) * 64;
}

// x × 10^n for |n| <= 346: x times the factor for the lowest octal digit of |n|,
// then for the middle one, then for the top one, each product rounded to a
// 64-bit significand; a zero digit contributes no factor.
inline Extended scale_by_power_of_ten(Extended x, int n) {
    const auto& factors = n < 0 ? negative_powers_of_ten : powers_of_ten;
    const unsigned magnitude = static_cast<unsigned>(n < 0 ? -n : n);
    const unsigned digit0 = magnitude & 7;
    const unsigned digit1 = (magnitude >> 3) & 7;
    const unsigned digit2 = magnitude >> 6;
    if (digit0 != 0) x = multiply(x, factors[digit0 - 1]);
    if (digit1 != 0) x = multiply(x, factors[digit1 + 6]);
    if (digit2 != 0) x = multiply(x, factors[digit2 + 13]);
    return x;
}

}  // namespace tapsplit
