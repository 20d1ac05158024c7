// floor(e × log10 2) in one product and one shift: where a power of two lies
// among the powers of ten, for the text's shortcut to pick its scaling.
#pragma once

#include <cassert>

namespace tapsplit {

// 78913 / 2^18 lies 7.9 × 10^-7 below log10 2: the product stays on the right
// side of every integer for exponents up to this magnitude, and a test checks
// each of them against exact powers.
inline constexpr int log10_estimate_domain = 1650;

// floor(e × log10 2), the k with 10^k <= 2^e < 10^(k+1), for |e| <= 1650.
constexpr int floor_log10_of_power_of_two(int e) {
    assert(e >= -log10_estimate_domain && e <= log10_estimate_domain);
    return (e * 78913) >> 18;
}

}  // namespace tapsplit
