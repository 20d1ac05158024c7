// The two-way parallel structure that a radix-2 file's three sections make,
// as the README's "Using the three sections" gives it, set against the
// direct form of the source it was made from. With the input split into
// x0[m] = x[2m] and x1[m] = x[2m+1]:
//   y0 = H0 x0 + z^-1 H1 x1
//   y1 = H01 (x0 + x1) - H0 x0 - H1 x1
// When H01 is exactly H0 + H1 both outputs follow the direct form; each
// rounding of the written texts moves them, and a third section that is not
// the sum of the first two moves the odd outputs alone.
#pragma once

#include <cstdint>
#include <vector>

#include "check/response.hpp"

namespace tapsplit::check {

// `source` of N taps (N even) and `sections` of 3 N / 2 values: the even
// taps, the odd taps, the pair sums. All finite.
RebuiltDifference rebuilt_difference(const std::vector<double>& source, const std::vector<double>& sections);

struct CoefficientDifference {
    double relative = 0;  // |a - b| / max(|a|, |b|), 0 for two zeros
    std::uint64_t line = 0;  // the radix-2 file's line where it is largest, counted from 1; 0 if none differs

    // Line `line_number`'s value `in_file` against the value `written` there, the
    // lines taken in file order: the first of the largest is kept.
    void take(double in_file, double written, std::uint64_t line_number);
};

// Each line of `sections` against the value the converter writes there: the
// source's tap, or the converter's own pair sum. All finite.
CoefficientDifference largest_coefficient_difference(const std::vector<double>& source,
                                                     const std::vector<double>& sections);

}  // namespace tapsplit::check
