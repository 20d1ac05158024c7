// The numbers of the radix-2 file the converter writes, gathered line by line
// as its writing passes write them for the comparison: where the file matches
// byte for byte, these are the file's own numbers, had without reading its
// texts again, and the writer's values beside them need no pair sum redone.
#pragma once

#include <cstddef>
#include <vector>

#include "check/rebuilt_structure.hpp"

namespace tapsplit::check {

class WrittenLines {
public:
    // Room for `lines` lines, the count the passes write.
    explicit WrittenLines(std::size_t lines) { in_file_.reserve(lines); }

    // A line written: its value and its text, which the file holds where it matches.
    void take(double written, const char* text, std::size_t length);
    // take() as LineWatch calls it.
    static void seen(void* context, double written, const char* text, std::size_t length) {
        static_cast<WrittenLines*>(context)->take(written, text, length);
    }

    // Each line's number as the DSP code reads its text (radix2_value()), in file order.
    const std::vector<double>& in_file() const { return in_file_; }
    // Those numbers against the values written.
    const CoefficientDifference& largest_difference() const { return largest_; }

private:
    std::vector<double> in_file_;
    CoefficientDifference largest_;
};

}  // namespace tapsplit::check
