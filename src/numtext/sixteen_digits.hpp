// The first rounding of the exponent-form text: a magnitude brought to sixteen
// significant digits. format_coefficient rounds that form to ten digits; the
// two stages are declared here so that the scaling can be checked on its own.
#pragma once

#include <cstdint>

#include "numtext/extended.hpp"

namespace tapsplit {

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
