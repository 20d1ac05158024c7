// Whether a file holds its design rounded to a few significant digits, as
// %g, %.6g, %f or Octave's "format short" write it: the converter reads such
// a file without a word, and the filter's stopband can lose ten decibels.
#pragma once

#include <cstdint>
#include <string_view>

namespace tapsplit::check {

class PrecisionTally {
public:
    // Files of fewer taps are hand-typed or tests, not exports of a design.
    static constexpr std::uint64_t fewest_taps = 16;
    // A design written with this many significant digits or more is not
    // taken for a rounded one (%.8e and Octave's save -ascii write 9).
    static constexpr int full_digits = 9;

    // One coefficient as written (its sign, digits, point and exponent), on `line`.
    void observe(std::string_view number, std::uint64_t line);

    // No coefficient has full_digits or more, not every one is exact in
    // binary (an integer, or 0.25, 0.03125 as typed by hand), and there are
    // at least fewest_taps.
    bool rounded() const {
        return coefficients_ >= fewest_taps && longest_ < full_digits && !every_one_exact_;
    }
    // The most significant digits any coefficient is written with, and a line that has them.
    int longest() const { return longest_; }
    std::uint64_t longest_line() const { return longest_line_; }

private:
    std::uint64_t coefficients_ = 0;
    int longest_ = 0;
    std::uint64_t longest_line_ = 0;
    bool every_one_exact_ = true;
};

}  // namespace tapsplit::check
