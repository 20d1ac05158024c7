#include "check/source_values.hpp"

#include <cmath>

#include <tapsplit/numtext.hpp>

namespace tapsplit::check {

void SourceValues::take(const Piece& piece) {
    double value = 0;
    if (too_many_ || !coefficient_value_within(piece.line.text, piece.length, value)) return;
    if (taps_.size() == limit_) {
        too_many_ = true;
        return;
    }
    if (std::isinf(value) && infinite_line_ == 0) infinite_line_ = piece.line_number;
    taps_.push_back(value);
}

}  // namespace tapsplit::check
