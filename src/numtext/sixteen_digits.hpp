// The first rounding of the exponent-form text: a magnitude brought to its
// sixteen-digit form (docs/numbers.md). format_coefficient rounds that form to
// ten digits; the stages are declared here so that each can be checked alone.
#pragma once

#include <cstdint>

#include "numtext/extended.hpp"
#include "numtext/ieee754.hpp"

namespace tapsplit {

// The bias added before the sixteen digits are cut off, in units of 2^-64:
// 0.499817 of a unit of the sixteenth digit, so that the cut rounds up only
// from a remainder a little above one half. Part of the file format.
inline constexpr std::uint64_t digit_bias = 922;

// The decimal exponent estimate of a magnitude significand × 2^(exponent − 63)
// (bit 63 of the significand set): k or k − 1, where 10^(k−1) <= magnitude <
// 10^k. Valid for exponent −1074 to 1023, the magnitudes of every finite
// non-zero double; a test checks every exponent and top eight bits of that
// range against exact powers of ten.
constexpr int decimal_exponent_estimate(int exponent, std::uint64_t significand) {
    // log10 of the biased exponent and of the top eight bits, in units of
    // 2^-16, less the bias's whole decimal places (docs/numbers.md).
    const std::int64_t biased = exponent + ieee754::extended_exponent_bias;
    const auto top_bits = static_cast<std::int64_t>(significand >> 56);
    return static_cast<int>(((19728 * biased + 77 * (biased >> 8) + 154 * top_bits - 4852) >> 16) - 4931);
}

// magnitude = t × 10^exponent (up to the roundings of the scaling), with t a
// fraction from 1/10 up to just below 1 - 922 × 2^-64.
struct UnitScaling {
    Extended t;
    int exponent;
};

// For a positive magnitude taken exactly from a finite non-zero double.
UnitScaling scale_to_unit(Extended magnitude);

// floor((t + 922 × 2^-64) × 10^16): always sixteen digits for a scaled t.
std::uint64_t sixteen_digits(Extended t);

}  // namespace tapsplit
