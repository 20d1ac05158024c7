// One line piece as the converter reads it, and what the user probably meant
// by it: the number read, the numbers left unread behind it, and the forms
// that read as something else (a decimal comma, a D exponent, hex, a number
// cut at 64 characters, one beyond the double range).
#pragma once

#include <cstdint>
#include <string_view>

#include "check/report.hpp"
#include "check/source_pieces.hpp"

namespace tapsplit::check {

struct PieceFindings {
    bool found = false;  // the converter reads a number from it
    double value = 0;  // that number's value
    std::size_t number_begin = 0;  // where that number's text lies on the piece, past a cut at 64
    std::size_t number_end = 0;
    std::uint64_t numbers = 0;  // numbers written on it, one after another
    bool number_runs_on = false;  // its last number reaches the end of a piece that is cut off mid-line
    bool starts_with_number = false;  // a number begins at its very first character
    bool comma_decimal = false;
    bool lone_cr = false;  // a CR with more text after it
    bool ellipsis = false;  // "...", numpy's mark of the numbers it left out
    bool brackets = false;  // [ or ], of an array pasted as a console shows it
};

// Reads `piece` as the converter does and reports, under the file's `name`,
// every number form that reads differently from what it looks like, or the
// converter's refusal when it holds no number. `continues_number`: the piece
// goes on with a number that the previous piece of its line began.
PieceFindings check_piece(const Piece& piece, bool continues_number, const char* name, Report& report);

// Whether `piece` is a whole line of one plain number and its line feed,
// nothing before it or after it (a sign, digits with a point, an exponent, no
// more than the 64 characters stored) and no zero byte, as the repaired copy
// writes each line.
bool is_bare_number_line(const Piece& piece);

// What check_plain_line() finds of a line of one plain number.
struct PlainNumber {
    double value = 0;  // its value, where `valued`
    bool valued = false;
    // Its value is neither zero nor infinite, and far enough below the top
    // of the double range that no pair sum with it can fault.
    bool well_inside = false;
};

// check_piece() for such a line, without the piece: `number` is its number's
// text, followed in memory by its line feed, and the characters up to
// `limit` lie in memory. Warns, as check_piece() does, of a number beyond or
// below the double range. The value is found where `value_needed`, or where
// the number may lie outside the range.
PlainNumber check_plain_line(std::string_view number, const char* limit, bool value_needed,
                             std::uint64_t line, const char* name, Report& report);

}  // namespace tapsplit::check
