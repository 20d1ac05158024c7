// The checker behind check_source(), for a reader that hands it the pieces
// itself: what it keeps across them is fixed in size, whatever the file's.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Before the number forms' header, whose no_number the ending of the same
// name would otherwise shadow.
#include "check/source_check.hpp"
#include "core/counting_pass.hpp"

#include <tapsplit/numtext.hpp>
#include "check/precision.hpp"
#include "check/report.hpp"
#include "check/table_shape.hpp"

namespace tapsplit::check {

// What is known about the line being read, across its pieces.
struct PieceLineFacts {
    std::uint64_t number = 0;
    std::uint64_t pieces = 0;
    std::uint64_t characters = 0;
    std::uint64_t numbers = 0;
    double first_value = 0;  // of its first number, where the line begins with one
    bool number_runs_on = false;
    char last = '\0';  // the last character of its last piece so far
    bool lone_cr = false;
    bool comma_decimal = false;
    bool ellipsis = false;
};

class SourceChecker {
public:
    // `values`, when not null, takes the value of each number read.
    // `table_columns`: where diagnostics are shown as they are met, whether
    // the lines are a table, known from a first reading (0: no table).
    SourceChecker(const char* name, Report& report, SourceValues* values,
                  std::optional<std::uint64_t> table_columns = std::nullopt)
        : name_(name), report_(report), values_(values), known_table_(table_columns) {}

    void take(const Piece& piece);
    // A whole line of one plain number, as check_plain_line() takes it: the
    // same as take() of its one piece, for the commonest line, without a
    // piece.
    void take_plain_line(std::string_view number, const char* limit, std::uint64_t line_number);
    // More pieces than the counter holds: the converter refuses this source
    // whatever follows (too many taps, or a later piece without a number).
    bool past_the_counter() const { return tally_.pieces() > static_cast<std::uint64_t>(max_taps); }
    // The converter refuses this source whatever follows.
    bool refused_whatever_follows() const { return tally_.refused_a_piece() || past_the_counter(); }
    // The check stops reading at the piece just taken.
    void stop_reading(const Piece& piece);
    void end_of_data(SourcePieces& pieces, TextInput& input, bool on_disk);
    // The same for a file handed over piece by piece as it is written, in
    // which no Ctrl-Z stands.
    void end_of_written_data();
    SourceVerdict verdict() const;
    std::uint64_t table_columns() const { return brackets_ ? 0 : table_.columns(); }

private:
    // A number the converter reads, at tap `tap`: its value (known where
    // the values are kept, or the number is not `well_inside`, as
    // check_plain_line() says) and its text as written.
    void count_number(std::uint64_t tap, double value, bool well_inside, std::string_view number,
                      std::uint64_t line, bool starts_line);
    void pair_up(std::uint64_t tap, double value, bool well_inside, std::uint64_t line);
    // The sum of taps `tap` - 1 and `tap` ends the writing pass with `fault`.
    void report_pair_fault(std::uint64_t tap, Ending fault, std::uint64_t line);
    // A line that holds `numbers` numbers, the first of value `first_value`.
    void count_data_line(std::uint64_t numbers, double first_value, std::uint64_t line);
    void end_of_line();
    void warn(std::uint64_t line, Kind kind, const MessageText& text) {
        report_.diagnostic(name_, line, kind, text);
    }
    void whole_file_error(Kind kind, const MessageText& text) { report_.diagnostic(name_, 0, kind, text); }
    void warn_about_table();
    void warn_about_header_like_first_line();
    void report_count(Ending count);
    void end_of_file();

    const char* name_;
    Report& report_;
    SourceValues* values_;
    TapTally tally_;
    std::uint64_t refused_line_ = 0;
    std::optional<Ending> first_fault_;
    std::uint64_t fault_lines_[2] = {};
    PieceLineFacts line_;
    std::optional<std::uint64_t> known_table_;
    TableShape table_;
    std::uint64_t first_data_line_ = 0;
    PrecisionTally precision_;
    double first_member_ = 0;
    bool first_member_well_inside_ = false;
    std::uint64_t first_member_line_ = 0;
    // The first coefficient, a bare integer alone on the file's first line,
    // and whether every other one has a point or an exponent.
    std::size_t first_text_length_ = 0;
    char first_text_[NumberBuffer::capacity + 1] = {};
    bool first_is_bare_integer_ = false;
    bool others_have_points_ = true;
    bool stopped_ = false;
    bool line_open_ = false;
    bool brackets_ = false;  // a pasted array's, whose lines are no table
};

}  // namespace tapsplit::check
