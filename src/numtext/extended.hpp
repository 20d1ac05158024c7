// The double-extended number: a 64-bit significand with its exponent and sign,
// as the x87 unit holds it, computed in integers so that no compiler flag, no
// long double and no floating-point setting of the process changes a result.
// Every rounding of the number conversions and of the pair sum happens here
// (docs/numbers.md).
#pragma once

#include <bit>
#include <cstdint>

#include "numtext/ieee754.hpp"
#include "numtext/wide_multiply.hpp"

namespace tapsplit {

// Value: significand × 2^(exponent − 63). A non-zero value always has bit 63
// of its significand set; zero has significand 0. The exponent is an int, wider
// than the format's 15 bits: the conversions and pair sums stay well inside
// that range, so no overflow or underflow of the format itself is modelled.
struct Extended {
    std::uint64_t significand = 0;
    int exponent = 0;
    bool negative = false;
};

// Exact.
inline Extended extended_from_integer(std::uint64_t n) {
    if (n == 0) return {};
    const int shift = std::countl_zero(n);
    return {n << shift, 63 - shift, false};
}

// Exact for every finite double; subnormals come out normalised.
inline Extended extended_from_double(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const bool negative = ieee754::sign_of(bits);
    const int field = ieee754::exponent_field(bits);
    const std::uint64_t fraction = bits & ieee754::fraction_mask;
    if (field == 0) {
        if (fraction == 0) return {0, 0, negative};
        const int shift = std::countl_zero(fraction);
        return {fraction << shift, ieee754::subnormal_step_exponent + 63 - shift, negative};
    }
    return {(fraction | ieee754::implicit_bit) << ieee754::double_to_extended_shift,
            field - ieee754::exponent_bias, negative};
}

// Drops the low `shift` bits of `x` (1 <= shift <= 64), rounding to nearest with
// ties to even. The result may reach 2^(128 - shift); callers renormalise.
inline uint128 round_off_bits(uint128 x, int shift) {
    const uint128 half = static_cast<uint128>(1) << (shift - 1);
    const uint128 rest = x & ((half << 1) - 1);
    uint128 kept = x >> shift;
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    return kept;
}

// The product rounded to a 64-bit significand, to nearest with ties to even.
inline Extended multiply(Extended a, Extended b) {
    const bool negative = a.negative != b.negative;
    if (a.significand == 0 || b.significand == 0) return {0, 0, negative};
    const uint128 product = multiply_wide(a.significand, b.significand);
    std::uint64_t high = high_half(product);
    std::uint64_t low = low_half(product);
    // Both significands are at least 2^63, so the product has 127 or 128 bits;
    // with 127 one shift brings the leading bit to the top of the high half.
    // The low half is then what is rounded off, 2^63 being one half.
    const unsigned short_product = static_cast<unsigned>(high >> 63) ^ 1;
    high = (high << short_product) | ((low >> 63) & short_product);
    low <<= short_product;
    int exponent = a.exponent + b.exponent + 1 - static_cast<int>(short_product);
    constexpr std::uint64_t half = std::uint64_t{1} << 63;
    high += (low > half) | ((low == half) & high);
    if (high == 0) {  // rounded up to the next power of two
        high = half;
        ++exponent;
    }
    return {high, exponent, negative};
}

// The sum rounded to a 64-bit significand, to nearest with ties to even. An
// exact zero sum is +0 unless both terms are -0.
Extended add(Extended a, Extended b);

// Rounded to double, to nearest with ties to even, with gradual underflow. From
// 2^1024 − 2^970 up the result is an infinity: that midpoint rounds away from
// the largest double, whose last significand bit is odd.
inline double to_double(Extended x) {
    const std::uint64_t sign = ieee754::sign_bits(x.negative);
    if (x.significand == 0) return std::bit_cast<double>(sign);
    // Below the normal range the step of the result stays 2^-1074.
    int shift = ieee754::double_to_extended_shift;
    std::uint64_t field_base = 0;
    if (x.exponent >= ieee754::min_normal_exponent) {
        if (x.exponent > ieee754::max_exponent) return std::bit_cast<double>(sign | ieee754::infinity_bits);
        field_base = static_cast<std::uint64_t>(x.exponent + ieee754::exponent_bias - 1)
                     << ieee754::fraction_bits;
    } else {
        shift = ieee754::double_to_extended_shift + ieee754::min_normal_exponent - x.exponent;
        if (shift > ieee754::extended_significand_bits) return std::bit_cast<double>(sign);
    }
    if (shift == ieee754::extended_significand_bits) {  // from half the smallest subnormal up to it
        const bool up = x.significand > (std::uint64_t{1} << 63);
        return std::bit_cast<double>(sign | static_cast<std::uint64_t>(up));
    }
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const std::uint64_t rest = x.significand & ((half << 1) - 1);
    std::uint64_t kept = x.significand >> shift;
    kept += (rest > half) | ((rest == half) & kept);
    // The implicit bit adds one to the exponent field; a carry out of the
    // significand moves it on by one more, up to infinity's field if need be.
    return std::bit_cast<double>(sign | (field_base + kept));
}

}  // namespace tapsplit
