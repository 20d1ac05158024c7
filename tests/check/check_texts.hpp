// What tapsplit-check writes, as the tests expect to see it, each form once:
// the tests' own copy, apart from the checker's code, so that a wrong text in
// the checker fails here. Where the checker quotes tapsplit, the quoted line
// is taken from program_texts.hpp, the tests' copy of tapsplit's messages.
// Lines end with a line feed alone; native() turns them into the console's.
#pragma once

#include <cstdint>
#include <string>

#include "program_texts.hpp"

namespace tapsplit::testing::check_texts {

inline std::string number(std::uint64_t value) { return std::to_string(value); }

inline const std::string not_found = first_line(number_not_found(""));
inline const std::string odd_count = first_line(odd_count_error);
inline const std::string empty_input = first_line(empty_input_error);
inline const std::string too_many_taps = first_line(too_many_taps_error);
inline const std::string overflow = first_line(overflow_report);
inline const std::string invalid = first_line(invalid_report);

// FILE:LINE: warning: text, FILE:LINE: error: text, FILE: error: text.
inline std::string warning(const std::string& file, std::uint64_t line, const std::string& text) {
    return file + ":" + number(line) + ": warning: " + text + "\n";
}
inline std::string error(const std::string& file, std::uint64_t line, const std::string& text) {
    return file + ":" + number(line) + ": error: " + text + "\n";
}
inline std::string file_error(const std::string& file, const std::string& text) {
    return file + ": error: " + text + "\n";
}

// The warnings.
inline std::string row_vector(std::uint64_t numbers, bool of_each_piece = false) {
    return number(numbers) + " numbers on one line, of which tapsplit reads only the first" +
           (of_each_piece ? " of each piece" : "") + ": a row vector? write one coefficient per line";
}
inline std::string long_line(std::uint64_t characters, std::uint64_t pieces) {
    return "a line of " + number(characters) + " characters is read as " + number(pieces) +
           " pieces of at most 255, each read as a coefficient of its own";
}
inline std::string beyond_range(const std::string& quoted, const std::string& reads_as) {
    return "\"" + quoted + "\" is beyond the double range and reads as " + reads_as;
}
inline std::string below_range(const std::string& quoted) {
    return "\"" + quoted + "\" is below the double range and reads as zero";
}
inline std::string decimal_comma(const std::string& quoted, const std::string& reads_as) {
    return "a decimal comma? \"" + quoted + "\" reads as " + reads_as +
           "; write a point as the decimal separator";
}
inline std::string d_exponent(const std::string& quoted, const std::string& reads_as) {
    return "a D exponent? \"" + quoted + "\" reads as " + reads_as + "; write e or E for the exponent";
}
inline const std::string lone_cr =
    "carriage returns without line feeds: a CR alone ends no line, so these lines read as one; end each line "
    "with LF or CR LF";
inline std::string ctrl_z(std::uint64_t column) {
    return "a Ctrl-Z byte at column " + number(column) + " ends the data: nothing after it is read";
}
inline std::string zero_byte(std::uint64_t column) {
    return "a zero byte at column " + number(column) + " ends the line's text: the rest of it is not read";
}
inline std::string cut_number(std::uint64_t characters, const std::string& quoted,
                              const std::string& reads_as) {
    return "a number of " + number(characters) +
           " characters is cut after 64 stored characters, which changes its magnitude: \"" + quoted +
           "\" reads as " + reads_as + "; write it with fewer digits";
}

// The errors: tapsplit's own first line, then what the checker adds.
// `quoted` is the piece as the checker escapes it; `where` and `reason` are
// " at column C" and " (why)", or empty.
inline std::string no_number(const std::string& quoted, const std::string& reason = "",
                             const std::string& where = "") {
    return not_found + " line=\"" + quoted + "\"" + where + (reason.empty() ? "" : " (" + reason + ")");
}
inline const std::string empty_line = "an empty line: delete it";
inline const std::string header_text = "header text? the file must hold numbers only";
inline const std::string utf16 = "UTF-16 text: save the file as ASCII or UTF-8";
inline std::string odd_taps(std::uint64_t taps) {
    return odd_count + " (" + number(taps) + (taps == 1 ? " tap" : " taps") +
           "; append one line holding 0, which leaves the filter's response unchanged)";
}
inline const std::string no_line = empty_input + " (no line before the end of the data)";
inline std::string too_many(std::uint64_t taps) { return too_many_taps + " (" + number(taps) + " taps)"; }
// A pair sum that overflows (status 132) or adds opposite infinities (129).
inline std::string pair_fault(bool overflows, std::uint64_t first_tap, std::uint64_t first_line,
                              std::uint64_t second_line) {
    return (overflows ? overflow : invalid) + " (the pair sum of taps " + number(first_tap) + " and " +
           number(first_tap + 1) + ", lines " + number(first_line) + " and " + number(second_line) +
           (overflows
                ? ", overflows the double range; if tapsplit accepts the file, it stops here with status 132)"
                : ", is +inf plus -inf; if tapsplit accepts the file, it stops here with status 129)");
}
// Where the check stops reading a source that is not a file on a disk.
inline const std::string stops_reading =
    "more than 32766 pieces: tapsplit refuses this file whatever follows, and the check reads no further";

// How tapsplit's run ends, as the summary names it.
inline const std::string converts = "tapsplit converts this file (status 0)";
inline std::string refuses_at(std::uint64_t line) {
    return "tapsplit refuses this file at line " + number(line) + " (status 1): " + not_found;
}
inline std::string refuses(const std::string& first_line_of_message) {
    return "tapsplit refuses this file (status 1): " + first_line_of_message;
}
inline const std::string refuses_unread =
    "tapsplit refuses this file (status 1): more than 32766 pieces; the message depends on the rest of the "
    "data, which was not read";
inline std::string stops_in_pair_sum(bool overflows, std::uint64_t first_line, std::uint64_t second_line) {
    return "tapsplit stops in the pair sum of lines " + number(first_line) + " and " + number(second_line) +
           (overflows ? " (status 132): " + overflow : " (status 129): " + invalid);
}

// FILE: summary: T taps, W warnings, E errors: outcome.
inline std::string summary(const std::string& file, std::uint64_t taps, std::uint64_t warnings,
                           std::uint64_t errors, const std::string& outcome) {
    return file + ": summary: " + number(taps) + (taps == 1 ? " tap, " : " taps, ") + number(warnings) +
           (warnings == 1 ? " warning, " : " warnings, ") + number(errors) +
           (errors == 1 ? " error: " : " errors: ") + outcome + "\n";
}

// The radix-2 file's summary.
inline std::string matches(const std::string& radix2, const std::string& source, std::uint64_t lines) {
    return radix2 + ": summary: matches what tapsplit writes from " + source + " (" + number(lines) +
           " lines)\n";
}
inline std::string matches_what_is_left(const std::string& radix2, const std::string& source,
                                        std::uint64_t lines) {
    return radix2 + ": summary: matches the file tapsplit leaves when it stops in a pair sum, from " +
           source + " (" + number(lines) + " lines)\n";
}
inline std::string differs(const std::string& radix2, const std::string& source) {
    return radix2 + ": summary: differs from what tapsplit writes from " + source + "\n";
}
inline std::string not_compared(const std::string& radix2, const std::string& source) {
    return radix2 + ": summary: not compared: tapsplit refuses " + source + " and writes no file\n";
}

// The radix-2 file's line on the structure rebuilt from its three sections:
// `within` is " to within -200.5 dB" or " exactly", `coefficients` the rest.
inline std::string realizes(const std::string& radix2, const std::string& source, const std::string& within,
                            const std::string& coefficients) {
    return radix2 + ": summary: the radix-2 file realizes " + source + within + "; " + coefficients + "\n";
}
inline std::string within(const std::string& db) { return " to within " + db + " dB"; }
inline const std::string no_coefficient_differs = "no coefficient differs";
inline std::string coefficients_differ(const std::string& relative, std::uint64_t line) {
    return "the largest relative coefficient difference is " + relative + " (line " + number(line) + ")";
}
inline std::string response_not_compared(const std::string& radix2, const std::string& reason) {
    return radix2 + ": summary: the response is not compared: " + reason + "\n";
}
inline std::string wrong_line_count(std::uint64_t lines, std::uint64_t expected) {
    return "it holds " + number(lines) + " lines, not the " + number(expected) +
           " lines of three sections of " + number(expected / 3);
}
inline std::string too_many_lines(std::uint64_t expected) {
    return "it holds more than the " + number(expected) + " lines of three sections of " +
           number(expected / 3);
}
inline std::string no_number_on(std::uint64_t line) { return "line " + number(line) + " holds no number"; }

}  // namespace tapsplit::testing::check_texts
