// The pair sum as the two-way parallel routine forms it: one rounding to a
// 64-bit significand, then one to double (docs/numbers.md).
#include <bit>
#include <cstdint>

#include "numtext/extended.hpp"
#include "numtext/ieee754.hpp"
#include "numtext/numtext.hpp"

namespace tapsplit {
namespace {

// With the sign bit shifted out, an infinity has the top pattern of all but NaNs.
constexpr std::uint64_t infinity_unsigned = ieee754::infinity_bits << 1;
bool is_infinity(std::uint64_t bits) { return (bits << 1) == infinity_unsigned; }
bool is_nan(std::uint64_t bits) { return (bits << 1) > infinity_unsigned; }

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
    const double sum = to_double(add(extended_from_double(first), extended_from_double(second)));
    const bool overflow = is_infinity(std::bit_cast<std::uint64_t>(sum));
    return {sum, overflow ? SumFault::overflow : SumFault::none};
}

}  // namespace tapsplit
