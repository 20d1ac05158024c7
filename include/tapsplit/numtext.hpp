// The number text forms of the two coefficient files: which text on a line is
// a coefficient, which double it stands for, and which characters a double is
// written as. Nothing here knows about files, streams or messages. How each
// conversion rounds, and why: docs/numbers.md.
#pragma once

#include <cstddef>

namespace tapsplit {

// The stored characters of one coefficient text: at most 64, zero-terminated.
struct NumberBuffer {
    static constexpr std::size_t capacity = 64;
    char text[capacity + 1] = {};
};

// Outcomes of scan_coefficient.
inline constexpr int number_found = 1;
inline constexpr int no_number = 0;
inline constexpr int blank_text = -1;

// Scans `text` (which ends at its first zero byte; no byte past that one is
// read) for one plain decimal number after optional white space. Returns
// number_found with the number's stored characters in `number`, no_number, or
// blank_text. With any outcome but number_found the contents of `number` are
// unspecified.
int scan_coefficient(const char* text, NumberBuffer& number);

// The functions below that take a `length` read a text that ends at its first
// zero byte or after `length` characters, whichever comes first, so that a
// piece can be read where it lies, with other text right behind it. They read
// only inside [text, text + length), and may read any byte of it, also past a
// zero byte, several at a time: that whole range must be readable. A `length`
// that would run past the end of the address space (SIZE_MAX, for one) means
// that the text ends at its zero byte alone, which is then all that is read.

// scan_coefficient on a text given with a length.
int scan_coefficient_within(const char* text, std::size_t length, NumberBuffer& number);

// Where a number lies on the text it was scanned from, as offsets from the
// text's start: for telling a user what was read and what was left.
struct NumberExtent {
    std::size_t begin = 0;  // the number's first character, its sign if it has one
    std::size_t end = 0;  // just after the last character the scan took
    std::size_t uncut_end = 0;  // where its text would end without the 64-character cut
};

// scan_coefficient_within that also gives the number's extent; with
// number_found, end < uncut_end exactly when the 64 stored characters cut the
// number's text short. With any other outcome the extent is unspecified.
int scan_coefficient_extent(const char* text, std::size_t length, NumberBuffer& number, NumberExtent& extent);

// True exactly when scan_coefficient_within would find a number: for the
// pieces whose value is never used.
bool holds_coefficient(const char* text, std::size_t length);

// At most this many significant digits of a number take part in its value;
// later ones are dropped, not rounded in.
inline constexpr int max_significant_digits = 18;

// The double a scanned number stands for: at most 18 significant digits, scaled
// with a 64-bit significand and rounded once to double. Beyond the range it is
// an infinity of the number's sign. Never fails, never raises a floating-point
// exception.
double coefficient_value(const NumberBuffer& number);

// scan_coefficient_within and coefficient_value in one: false exactly when the
// scan finds no number; otherwise true with the number's value in `value`.
// A short plain number is read once, where it lies, without being stored.
bool coefficient_value_within(const char* text, std::size_t length, double& value);

// The value of a short plain number at the start of a piece that lies at
// `text`, read without knowing where the piece ends, and where the number
// ended: the characters from `text` up to `limit` must lie in memory, and
// none past `limit` is read. The number may stand after white space, but a
// line feed there ends the piece before any number: then, and where the
// number is not short and plain, the result is null and the piece needs
// coefficient_value_within once its end is known. Otherwise the result is
// the character after the number, and `value` its value, the same as
// coefficient_value_within gives for any piece that ends after that character.
const char* coefficient_value_and_end(const char* text, const char* limit, double& value);

// The longest text format_coefficient writes: "-1.234567890e-123".
inline constexpr std::size_t max_coefficient_text = 17;

// Writes the exponent-form text of `value` (16 characters, 17 with a minus
// sign; no terminator) to `out` and returns the count. A NaN, which the
// converter never passes, is written as if it were the infinity of its sign.
std::size_t format_coefficient(double value, char* out);

// What follows the text on each line of the radix-2 coefficient file: a
// space, CR and LF; and the longest line.
inline constexpr std::size_t coefficient_line_tail = 3;
inline constexpr std::size_t max_coefficient_line = max_coefficient_text + coefficient_line_tail;

// Writes the line of the radix-2 coefficient file that holds `value`: the text
// format_coefficient writes, a space, CR and LF (19 or 20 bytes, no terminator),
// to `out`, and returns the count.
std::size_t format_coefficient_line(double value, char* out);

// The sum of a pair of coefficients as the two-way parallel routine expects it:
// the exact sum rounded to a 64-bit significand, then to double. An infinity
// plus a finite value or the same infinity gives that infinity; with invalid
// the value is a NaN, and a NaN member (never passed) comes back unchanged.
enum class SumFault { none, overflow, invalid };
struct PairSum {
    double value;
    SumFault fault;  // overflow: the sum reaches 2^1024; invalid: +inf plus -inf
};
PairSum pair_sum(double first, double second);

// The fault of pair_sum(first, second) alone, for a caller that needs no sum:
// the same, found without the sum for members below 2^1022 in magnitude.
SumFault pair_sum_fault(double first, double second);

}  // namespace tapsplit
