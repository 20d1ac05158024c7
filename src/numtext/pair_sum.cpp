// The pair sum as the two-way parallel routine forms it: one rounding to a
// 64-bit significand, then one to double, so a tie left by the first can be
// settled differently from a single rounding.
#include <bit>
#include <cstdint>

#include "numtext/extended.hpp"
#include "numtext/numtext.hpp"

namespace tapsplit {
namespace {

bool is_infinity(std::uint64_t bits) { return (bits << 1) == 0xFFE0000000000000; }
bool is_nan(std::uint64_t bits) { return (bits << 1) > 0xFFE0000000000000; }

}  // namespace

PairSum pair_sum(double first, double second) {
    const std::uint64_t a = std::bit_cast<std::uint64_t>(first);
    const std::uint64_t b = std::bit_cast<std::uint64_t>(second);
    if (is_nan(a)) return {first, SumFault::none};
    if (is_nan(b)) return {second, SumFault::none};
    if (is_infinity(a)) {
        if (is_infinity(b) && (a ^ b) != 0)
            return {std::bit_cast<double>(0xFFF8000000000000), SumFault::invalid};
        return {first, SumFault::none};
    }
    if (is_infinity(b)) return {second, SumFault::none};

    // Only the rounding to double can overflow; the first never does for doubles.
    const double sum = to_double(add(extended_from_double(first), extended_from_double(second)));
    const bool overflow = is_infinity(std::bit_cast<std::uint64_t>(sum));
    return {sum, overflow ? SumFault::overflow : SumFault::none};
}

}  // namespace tapsplit
