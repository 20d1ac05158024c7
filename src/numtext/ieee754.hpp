// The two binary formats the number forms work in, by their bit layout: the
// double of the coefficient files and the double-extended format whose 64-bit
// significand every scaling and sum is rounded to.
#pragma once

#include <cstdint>

namespace tapsplit::ieee754 {

// The double: sign bit, 11-bit exponent field, 52-bit fraction.
inline constexpr int fraction_bits = 52;
inline constexpr int sign_bit = 63;
inline constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << fraction_bits) - 1;
// The leading significand bit, implicit in the bits of a normal double.
inline constexpr std::uint64_t implicit_bit = std::uint64_t{1} << fraction_bits;
// All ones: the field of the infinities and the NaNs.
inline constexpr int exponent_field_max = 0x7FF;
inline constexpr int exponent_bias = 1023;
// Unbiased exponents of the leading bit of the largest and smallest normal
// doubles, and of the step of every subnormal one, 2^-1074.
inline constexpr int max_exponent = exponent_bias;
inline constexpr int min_normal_exponent = 1 - exponent_bias;
inline constexpr int subnormal_step_exponent = min_normal_exponent - fraction_bits;

inline constexpr std::uint64_t sign_mask = std::uint64_t{1} << sign_bit;
inline constexpr std::uint64_t infinity_bits = static_cast<std::uint64_t>(exponent_field_max)
                                               << fraction_bits;
// The NaN the x87 unit gives for an invalid operation: negative, quiet.
inline constexpr std::uint64_t default_nan_bits = sign_mask | infinity_bits | (implicit_bit >> 1);

constexpr int exponent_field(std::uint64_t bits) {
    return static_cast<int>((bits >> fraction_bits) & static_cast<std::uint64_t>(exponent_field_max));
}
constexpr bool sign_of(std::uint64_t bits) { return (bits >> sign_bit) != 0; }
// The sign bit alone: a zero of that sign, or the sign to add to a magnitude.
constexpr std::uint64_t sign_bits(bool negative) { return static_cast<std::uint64_t>(negative) << sign_bit; }

// The double-extended format: a 64-bit significand with its leading bit
// explicit, and a 15-bit exponent field with this bias.
inline constexpr int extended_significand_bits = 64;
inline constexpr int extended_exponent_bias = 16383;
// How far a double's 53-bit significand moves up to fill the 64 bits.
inline constexpr int double_to_extended_shift = extended_significand_bits - (fraction_bits + 1);

static_assert(subnormal_step_exponent == -1074);
static_assert(default_nan_bits == 0xFFF8000000000000);

}  // namespace tapsplit::ieee754
