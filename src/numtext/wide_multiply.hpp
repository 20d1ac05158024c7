// The 128-bit products that the 64-bit-significand arithmetic is built on.
#pragma once

#include <cstdint>

namespace tapsplit {

__extension__ typedef unsigned __int128 uint128;

inline uint128 multiply_wide(std::uint64_t a, std::uint64_t b) { return static_cast<uint128>(a) * b; }

inline std::uint64_t high_half(uint128 x) { return static_cast<std::uint64_t>(x >> 64); }
inline std::uint64_t low_half(uint128 x) { return static_cast<std::uint64_t>(x); }

}  // namespace tapsplit
