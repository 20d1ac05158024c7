// What --fix does with a source, found by reading it once before anything is
// written: the repairs it needs, each counted with its first line, or the one
// reason it cannot be repaired. Whatever the file's size, the plan is the
// same few numbers; the copy is written by a second reading of the source.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "check/line_scanner.hpp"
#include "check/output_file.hpp"
#include "check/source_text.hpp"
#include "core/text_input.hpp"

namespace tapsplit::check {

class WrittenCheck;

enum class Repair : unsigned char {
    byte_order_mark,
    utf16,
    cr_line_ends,
    leading_blank_lines,
    trailing_blank_lines,
    comment_lines,
    header_line,
    footer_line,
    array_brackets,
    rows_split,
    column_kept,
    decimal_commas,
    d_exponents,
    long_numbers,
    zero_appended,
};
inline constexpr std::size_t repair_kinds = static_cast<std::size_t>(Repair::zero_appended) + 1;

struct RepairCount {
    std::uint64_t count = 0;
    std::uint64_t first_line = 0;
};

enum class Refusal : unsigned char {
    none,
    no_numbers,  // no line of numbers at all
    blank_between,  // a blank line between numbers
    text_inside,  // a line of text between numbers, or two before them
    not_a_number,  // a NaN
    infinity_word,  // inf written as a word
    incomplete_array,  // numpy's ... for the numbers left out
    both_decimal_marks,  // decimal points in some numbers, decimal commas in others
    ambiguous_commas,  // 0,1,0,2: separators or decimal marks, nothing tells
    table,  // the same count of numbers on every line: which column is the design?
    text_after_ctrl_z,  // the data ends at a Ctrl-Z, and text follows it
    endless,  // a source not on a disk that goes on past the pieces tapsplit could ever take
};

struct FixPlan {
    Encoding encoding = Encoding::plain;
    CommaRole role = CommaRole::separator;
    LineEnd line_end = LineEnd::lf;  // lf or crlf, for every line of the copy
    unsigned column = 0;  // from 1; 0: every number of a line is kept
    std::uint64_t header_line = 0;  // 0: none
    std::uint64_t footer_line = 0;
    std::uint64_t coefficients = 0;  // the numbers the copy holds, before a 0 appended
    RepairCount repairs[repair_kinds] = {};
    bool written = false;  // the copy is already written, as planned
    // ... and it is the source's bytes as they stand: every line one number
    // and one line end, all alike, and nothing else.
    bool written_as_it_stands = false;
    bool unreadable = false;  // the source could not be read again: there is no plan

    Refusal refusal = Refusal::none;
    std::uint64_t refusal_line = 0;
    char text[NumberField::sample_capacity] = {};  // with text_inside: what stands there
    std::size_t text_length = 0;
    std::uint64_t columns = 0;  // the lines are a table of this many columns; 0: none
    bool first_column_is_index = false;

    const RepairCount& operator[](Repair repair) const { return repairs[static_cast<std::size_t>(repair)]; }
    RepairCount& operator[](Repair repair) { return repairs[static_cast<std::size_t>(repair)]; }
    bool needs_nothing() const {
        return std::ranges::all_of(repairs, [](const RepairCount& repair) { return repair.count == 0; });
    }
};

// Reads the source from its first byte to the end of its data (`input` is
// left there) and plans the repair that keeps the `column`-th number of each
// line, or every number when `column` is 0. The copy is written to `out`
// (open, not yet in place) as the source is read; `written` tells whether
// that is the copy planned, else `out` holds something to throw away.
// A source that is not on a disk may never end: it is read no further than
// tapsplit could ever read a file it accepts. When `check` is not null, each
// line of the copy goes there as it is written, for the copy that `written`
// says is the one planned.
FixPlan plan_repair(SourcePieces& pieces, TextInput& input, bool on_disk, unsigned column, OutputFile& out,
                    WrittenCheck* check);

}  // namespace tapsplit::check
