// Every kind of diagnostic the checker gives about a source: one message
// template each. The report shows one diagnostic per kind and file, so that a
// problem on every line is one line of output, and shows first the kinds that
// explain a whole line (a row, a cut line, UTF-16), since the others on that
// line follow from them.
#pragma once

#include <cstddef>

namespace tapsplit::check {

enum class Severity { warning, error };

enum class Kind : unsigned char {
    // Whole-line causes.
    utf16,  // a line without a number that is UTF-16 text
    utf16_zero_byte,  // a zero byte after a number, in UTF-16 text
    byte_order_mark,  // a line without a number behind a byte-order mark
    lone_cr,  // carriage returns that end no line
    row,  // several numbers on one line
    table,  // lines of the same count of numbers
    table_with_index,  // the same, with an index as the first column
    long_line,  // a line read as several pieces
    pasted_array,  // a line without a number that is part of an array pasted from a console
    incomplete_array,  // numpy's ... in place of the numbers it left out
    // The others, in the order they are met.
    no_number_found,  // a line without a number, and nothing more to say
    zero_byte_line,  // a line without a number, its text ended by a zero byte
    empty_line,
    line_feed_after_255,
    blanks_only,
    no_break_space,
    infinity_or_nan,
    comment,
    header_text,
    comma_first,
    cut_in_number,  // a line without a number, a piece that starts inside a number
    cut_piece,  // a line without a number, a later piece of a long line
    cut_number_read,  // a piece that starts inside a number and reads as one
    cut_magnitude,
    comma_decimal,
    d_exponent,
    hexadecimal,
    beyond_range,
    below_range,
    zero_byte,
    ctrl_z_text,
    header_like_first_line,
    precision,
    overflow_pair,
    invalid_pair,
    odd_count,  // the count is the file's only problem
    odd_count_symptom,  // the count follows from the other problems
    empty_file,
    too_many_taps,
};

inline constexpr std::size_t kind_count = static_cast<std::size_t>(Kind::too_many_taps) + 1;

constexpr Severity severity_of(Kind kind) {
    switch (kind) {
        case Kind::utf16:
        case Kind::byte_order_mark:
        case Kind::no_number_found:
        case Kind::zero_byte_line:
        case Kind::empty_line:
        case Kind::line_feed_after_255:
        case Kind::blanks_only:
        case Kind::no_break_space:
        case Kind::infinity_or_nan:
        case Kind::comment:
        case Kind::header_text:
        case Kind::comma_first:
        case Kind::pasted_array:
        case Kind::cut_in_number:
        case Kind::cut_piece:
        case Kind::overflow_pair:
        case Kind::invalid_pair:
        case Kind::odd_count:
        case Kind::odd_count_symptom:
        case Kind::empty_file:
        case Kind::too_many_taps:
            return Severity::error;
        default:
            return Severity::warning;
    }
}

constexpr bool explains_whole_line(Kind kind) { return kind <= Kind::incomplete_array; }

}  // namespace tapsplit::check
