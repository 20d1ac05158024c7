// The pair sum as the two-way parallel routine forms it: one rounding to a
// 64-bit significand, then one to double (docs/numbers.md).
#include <bit>
#include <cstdint>

#include <tapsplit/numtext.hpp>
#include "numtext/extended.hpp"
#include "numtext/ieee754.hpp"

namespace tapsplit {
namespace {

// With the sign bit shifted out, an infinity has the top pattern of all but NaNs.
constexpr std::uint64_t infinity_unsigned = ieee754::infinity_bits << 1;
bool is_infinity(std::uint64_t bits) { return (bits << 1) == infinity_unsigned; }
bool is_nan(std::uint64_t bits) { return (bits << 1) > infinity_unsigned; }

// Two normal doubles whose exponents lie at most this far apart have an exact
// sum of at most 53 + 10 + 1 = 64 bits: their significands, the larger moved
// up by the distance, sum to below 2^63 + 2^53. Such a sum fills a 64-bit
// significand without a bit to round off, so the first rounding leaves it as
// it is, and the sum read straight from the integers is what add() gives.
constexpr int widest_exact_distance = 10;

// True with `sum` set to the exact sum of the normal doubles `a` and `b` (as
// bits) when it fits a 64-bit significand; false for any other pair, which
// add() then rounds.
bool exact_sum(std::uint64_t a, std::uint64_t b, Extended& sum) {
    // With the larger magnitude first, the difference of the magnitudes is
    // never negative, and the sum takes the sign of the larger term. Which is
    // larger, and whether the signs differ, is as good as random from pair to
    // pair: both are settled by masks, not by branches.
    const std::uint64_t swapped =
        0 - static_cast<std::uint64_t>((a & ~ieee754::sign_mask) < (b & ~ieee754::sign_mask));
    const std::uint64_t exchange = (a ^ b) & swapped;
    a ^= exchange;
    b ^= exchange;
    const int larger_field = ieee754::exponent_field(a);
    const int smaller_field = ieee754::exponent_field(b);
    const int distance = larger_field - smaller_field;
    if (smaller_field == 0 || distance > widest_exact_distance) return false;
    const std::uint64_t larger = ((a & ieee754::fraction_mask) | ieee754::implicit_bit) << distance;
    const std::uint64_t smaller = (b & ieee754::fraction_mask) | ieee754::implicit_bit;
    const std::uint64_t opposite = 0 - static_cast<std::uint64_t>(ieee754::sign_of(a) != ieee754::sign_of(b));
    const std::uint64_t total = larger + ((smaller ^ opposite) - opposite);
    if (total == 0) {
        sum = {};  // an exact zero sum of two terms that are not both -0 is +0
        return true;
    }
    // total × 2^(smaller_field − bias − 52), its leading bit moved to bit 63.
    const int shift = std::countl_zero(total);
    sum = {total << shift, smaller_field - ieee754::exponent_bias - ieee754::fraction_bits + 63 - shift,
           ieee754::sign_of(a)};
    return true;
}

}  // namespace

PairSum pair_sum(double first, double second) {
    const std::uint64_t a = std::bit_cast<std::uint64_t>(first);
    const std::uint64_t b = std::bit_cast<std::uint64_t>(second);
    if (is_nan(a)) return {first, SumFault::none};
    if (is_nan(b)) return {second, SumFault::none};
    if (is_infinity(a)) {
        if (is_infinity(b) && (a ^ b) != 0)
            return {std::bit_cast<double>(ieee754::default_nan_bits), SumFault::invalid};
        return {first, SumFault::none};
    }
    if (is_infinity(b)) return {second, SumFault::none};

    // Only the rounding to double can overflow; the first never does for doubles.
    Extended exact;
    const Extended rounded =
        exact_sum(a, b, exact) ? exact : add(extended_from_double(first), extended_from_double(second));
    const double sum = to_double(rounded);
    const bool overflow = is_infinity(std::bit_cast<std::uint64_t>(sum));
    return {sum, overflow ? SumFault::overflow : SumFault::none};
}

SumFault pair_sum_fault(double first, double second) {
    // Two members below 2^1022 in magnitude sum to below 2^1023, which no
    // rounding takes to 2^1024; infinities and NaNs have the top exponent.
    constexpr int widest_safe_field = ieee754::exponent_bias + 1021;
    const std::uint64_t a = std::bit_cast<std::uint64_t>(first);
    const std::uint64_t b = std::bit_cast<std::uint64_t>(second);
    if (ieee754::exponent_field(a) <= widest_safe_field && ieee754::exponent_field(b) <= widest_safe_field)
        return SumFault::none;
    return pair_sum(first, second).fault;
}

}  // namespace tapsplit
