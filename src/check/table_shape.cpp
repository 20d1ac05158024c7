#include "check/table_shape.hpp"

namespace tapsplit::check {

void TableShape::observe(std::uint64_t numbers, double first_value) {
    // Once the lines can no longer be a table, nothing more is looked at.
    if (ragged_) return;
    ++lines_;
    if (lines_ == 1) {
        first_ = numbers;
        for (int from = 0; from < 2; ++from) counts_with_first_[from] = first_value == from;
        return;
    }
    if (lines_ == 2) {
        body_ = numbers;
        if (body_ < 2) ragged_ = true;
    } else if (numbers != body_) {
        ragged_ = true;
    }
    // Exact small integers: a comparison of doubles is the test wanted.
    const auto place = static_cast<double>(lines_ - 2);
    for (int from = 0; from < 2; ++from) {
        if (first_value != place + 1 + from) counts_with_first_[from] = false;
        if (first_value != place + from) counts_without_first_[from] = false;
    }
}

std::uint64_t TableShape::columns() const {
    if (ragged_ || lines_ < 2 || body_ < 2) return 0;
    if (first_ == body_) return body_;
    return first_ < body_ && lines_ >= 3 ? body_ : 0;
}

bool TableShape::first_column_is_index() const {
    if (columns() == 0) return false;
    const bool* counts = first_ == body_ ? counts_with_first_ : counts_without_first_;
    return counts[0] || counts[1];
}

}  // namespace tapsplit::check

namespace tapsplit::check {

int TableShape::index_from() const {
    const bool* counts = first_ == body_ ? counts_with_first_ : counts_without_first_;
    return counts[0] ? 0 : 1;
}

}  // namespace tapsplit::check
