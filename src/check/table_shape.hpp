// Whether the lines of a file are a table: two or more lines that all hold
// the same count of two or more numbers (a first line with fewer, a header,
// left aside). The converter reads the first column of a table, and the
// repair keeps only the column asked for; a row of numbers is neither.
#pragma once

#include <cstdint>

namespace tapsplit::check {

class TableShape {
public:
    // One line that holds `numbers` numbers, the first of them `first_value`.
    void observe(std::uint64_t numbers, double first_value);

    // Whether the next line's first value can change anything: the shape
    // is not ragged, and its first column may still count the lines. Where
    // it cannot, observe() may be given any value.
    bool needs_first_value() const {
        return !ragged_ && (counts_with_first_[0] || counts_with_first_[1] || counts_without_first_[0] ||
                            counts_without_first_[1]);
    }
    // The table's count of columns; 0 when the lines are no table.
    std::uint64_t columns() const;
    // The first column counts the lines, 0, 1, 2, ... or 1, 2, 3, ...: an
    // index written beside the coefficients.
    bool first_column_is_index() const;
    // The index's first value, 0 or 1, where the first column is an index.
    int index_from() const;

private:
    std::uint64_t lines_ = 0;
    std::uint64_t first_ = 0;  // the first line's count
    std::uint64_t body_ = 0;  // the second line's, which every later line must have
    bool ragged_ = false;
    // Whether each line's first number is its place, counted from 0 or from
    // 1, with the first line among them or left aside.
    bool counts_with_first_[2] = {true, true};
    bool counts_without_first_[2] = {true, true};
};

}  // namespace tapsplit::check
