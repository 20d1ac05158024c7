/*
 * Collects numbers up to a fixed limit, noting whether one was refused and the line of the first
 * infinity kept.
 */
#include "check/source_values.hpp"

#include <cmath>

namespace tapsplit::check {

void SourceValues::take(double value, std::uint64_t line) {
    if (too_many_) return;
    if (taps_.size() == limit_) {
        too_many_ = true;
        return;
    }
    if (std::isinf(value) && infinite_line_ == 0) infinite_line_ = line;
    taps_.push_back(value);
}

}  // namespace tapsplit::check
