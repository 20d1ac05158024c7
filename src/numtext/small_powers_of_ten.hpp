// 10^0 to 10^19, every power of ten a 64-bit word holds: for appending a run of
// digits to a value and for the digit counts of the texts, one table for both.
#pragma once

#include <cstdint>

namespace tapsplit {

struct SmallPowersOfTen {
    std::uint64_t power[20];
};
constexpr SmallPowersOfTen make_small_powers_of_ten() {
    SmallPowersOfTen t{};
    std::uint64_t p = 1;
    for (std::uint64_t& power : t.power) {
        power = p;
        p *= 10;
    }
    return t;
}
inline constexpr SmallPowersOfTen small_powers_of_ten = make_small_powers_of_ten();

// 10^n for n from 0 to 19.
constexpr std::uint64_t ten_to_the(int n) { return small_powers_of_ten.power[n]; }

static_assert(ten_to_the(19) == 10000000000000000000U);

}  // namespace tapsplit
