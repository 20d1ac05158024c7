// Powers of ten with 128-bit significands, cut rather than rounded, for the
// fast paths of both conversions: one wide product with such a power brings a
// number within a known, tiny distance below its exact scaled value.
#pragma once

#include <cstdint>

namespace tapsplit {

inline constexpr int smallest_wide_power_of_ten = -325;
inline constexpr int largest_wide_power_of_ten = 333;

// 10^e = (high × 2^64 + low + f) × 2^wide_power_of_ten_exponent(e), 0 <= f < 1,
// with bit 63 of high set.
struct WidePowerOfTen {
    std::uint64_t high;
    std::uint64_t low;
};

// floor(e × log2 10) − 127, for |e| <= 400; the table test checks every entry.
constexpr int wide_power_of_ten_exponent(int e) { return ((e * 217706) >> 16) - 127; }

extern const WidePowerOfTen wide_powers_of_ten[largest_wide_power_of_ten - smallest_wide_power_of_ten + 1];

// For smallest_wide_power_of_ten <= e <= largest_wide_power_of_ten.
inline const WidePowerOfTen& wide_power_of_ten(int e) {
    return wide_powers_of_ten[e - smallest_wide_power_of_ten];
}

}  // namespace tapsplit
