#include "numtext/extended.hpp"

#include <bit>
#include <utility>

namespace tapsplit {
namespace {

int leading_zeros(uint128 x) {
    const std::uint64_t high = high_half(x);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(low_half(x));
}

bool magnitude_below(const Extended& a, const Extended& b) {
    return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

}  // namespace

Extended add(Extended a, Extended b) {
    if (a.significand == 0) return b.significand == 0 ? Extended{0, 0, a.negative && b.negative} : b;
    if (b.significand == 0) return a;
    if (magnitude_below(a, b)) std::swap(a, b);

    // The larger term has its leading bit at 126, leaving room for a carry.
    // Bits of the smaller one shifted out below bit 0 survive as a sticky bit
    // jammed into bit 0: that happens only when the exponents differ by two or
    // more, so at least 62 bits are rounded off and the jammed value lies in
    // the same rounding interval as the exact sum.
    const uint128 larger = static_cast<uint128>(a.significand) << 63;
    uint128 smaller = static_cast<uint128>(b.significand) << 63;
    const int distance = a.exponent - b.exponent;
    uint128 sticky = 0;
    if (distance >= 127) {
        smaller = 0;
        sticky = 1;
    } else if (distance > 0) {
        sticky = (smaller & ((static_cast<uint128>(1) << distance) - 1)) != 0;
        smaller >>= distance;
    }
    uint128 sum = a.negative == b.negative ? larger + smaller : larger - smaller - sticky;
    if (sum == 0) return {};
    sum |= sticky;

    const int leading = 127 - leading_zeros(sum);
    int exponent = a.exponent + leading - 126;
    const int shift = leading - 63;
    if (shift <= 0) return {low_half(sum) << -shift, exponent, a.negative};
    const uint128 kept = round_off_bits(sum, shift);
    std::uint64_t significand = low_half(kept);
    if (high_half(kept) != 0) {
        significand = std::uint64_t{1} << 63;
        ++exponent;
    }
    return {significand, exponent, a.negative};
}

}  // namespace tapsplit
