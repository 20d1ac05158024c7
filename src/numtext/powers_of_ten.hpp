// Multiplying a double-extended number by a power of ten, the way both number
// conversions scale: by at most three rounded factors, one per octal digit of
// the exponent (docs/numbers.md).
#pragma once

#include <array>
#include <cstddef>

#include "numtext/extended.hpp"

namespace tapsplit {

// The factors of one table, by octal place of the exponent: the seven non-zero
// digits of places 0 and 1 (10^1 to 10^7, 10^8 to 10^56 in steps of 8), and
// the five that place 2 takes for exponents up to 346 (10^64 to 10^320).
inline constexpr int octal_places = 3;
inline constexpr std::size_t power_of_ten_factor_count = 7 + 7 + 5;

// The table entry of the factor for `digit` at octal place `place`.
// Valid for place 0 to 2 and digit 1 to 7, at place 2 digit 1 to 5.
constexpr std::size_t power_of_ten_factor_index(int place, unsigned digit) {
    return static_cast<std::size_t>(7 * place) + digit - 1;
}

// The exponent j of the factor at entry `index`: digit × 8^place.
// Valid for index 0 to 18.
constexpr int power_of_ten_factor_exponent(std::size_t index) {
    return static_cast<int>(index % 7 + 1) << (3 * (index / 7));
}

// Octal digit `place` of `magnitude`. Valid for magnitudes up to 346 (digit 2
// at most 5) and place 0 to 2.
constexpr unsigned octal_digit(unsigned magnitude, int place) { return (magnitude >> (3 * place)) & 7; }

static_assert(power_of_ten_factor_exponent(power_of_ten_factor_index(2, 5)) == 320);
static_assert(power_of_ten_factor_index(2, 5) + 1 == power_of_ten_factor_count);

// 10^j and 10^-j for the exponents j above, in that order, each rounded to the
// nearest 64-bit significand (ties to even).
extern const std::array<Extended, power_of_ten_factor_count> powers_of_ten;
extern const std::array<Extended, power_of_ten_factor_count> negative_powers_of_ten;

// x × 10^n for |n| <= 346: x times the factor for the lowest octal digit of |n|,
// then for the middle one, then for the top one, each product rounded to a
// 64-bit significand; a zero digit contributes no factor.
inline Extended scale_by_power_of_ten(Extended x, int n) {
    const auto& factors = n < 0 ? negative_powers_of_ten : powers_of_ten;
    const unsigned magnitude = static_cast<unsigned>(n < 0 ? -n : n);
    for (int place = 0; place < octal_places; ++place) {
        const unsigned digit = octal_digit(magnitude, place);
        if (digit != 0) x = multiply(x, factors[power_of_ten_factor_index(place, digit)]);
    }
    return x;
}

}  // namespace tapsplit
