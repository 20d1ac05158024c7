#include "check/source_check.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include <tapsplit/numtext.hpp>
#include "check/message_text.hpp"
#include "check/piece_check.hpp"
#include "check/source_checker.hpp"
#include "core/limits.hpp"
#include "core/writing_passes.hpp"

namespace tapsplit::check {
namespace {

bool is_number_character(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// The number's own text holds only a sign and digits: no point, no exponent.
// Most numbers have a point among their first characters: a look at each
// character, not a search of the number for each of three.
bool is_bare_integer(std::string_view number) {
    return std::ranges::none_of(number, [](char c) { return c == '.' || c == 'e' || c == 'E'; });
}

}  // namespace

void SourceChecker::take(const Piece& piece) {
    if (!line_open_) {
        line_ = PieceLineFacts{};
        line_.number = piece.line_number;
        line_open_ = true;
    }
    // A piece that starts where the previous one of its line was cut inside a number.
    const bool continues_number =
        !piece.starts_line() && piece.text_length != 0 && is_number_character(piece.line.text[0]) &&
        (line_.number_runs_on || line_.last == '-' || line_.last == '+' || line_.last == '.');
    const PieceFindings found = check_piece(piece, continues_number, name_, report_);
    if (piece.starts_line() && found.found && found.starts_with_number) line_.first_value = found.value;
    line_.last = piece.text_length != 0 ? piece.line.text[piece.text_length - 1] : '\0';
    line_.ellipsis = line_.ellipsis || found.ellipsis;
    brackets_ = brackets_ || found.brackets;
    ++line_.pieces;
    line_.characters += piece.length;
    line_.lone_cr = line_.lone_cr || found.lone_cr;
    line_.comma_decimal = line_.comma_decimal || found.comma_decimal;
    line_.numbers += found.numbers;
    // A number that the piece's end cut in two is one number, not two.
    if (line_.number_runs_on && found.starts_with_number) --line_.numbers;
    line_.number_runs_on = found.numbers > 0 && found.number_runs_on;

    if (!found.found && !tally_.refused_a_piece()) refused_line_ = piece.line_number;
    const std::uint64_t tap = tally_.taps();
    tally_.count(found.found, {piece.line.text, piece.text_length});
    if (found.found) {
        count_number(tap, found.value, false,
                     {piece.line.text + found.number_begin, found.number_end - found.number_begin},
                     piece.line_number, piece.starts_line());
    }
    if (piece.ends_line) end_of_line();
}

// What take() and end_of_line() make of a line that is one piece holding one
// plain number: it starts and ends the line, continues no number, and gives
// no other finding.
void SourceChecker::take_plain_line(std::string_view number, const char* limit, std::uint64_t line_number) {
    const bool value_needed = values_ != nullptr || table_.needs_first_value();
    const PlainNumber found = check_plain_line(number, limit, value_needed, line_number, name_, report_);
    const std::uint64_t tap = tally_.taps();
    tally_.count_number();
    count_number(tap, found.value, found.well_inside, number, line_number, true);
    count_data_line(1, found.value, line_number);
}

// Inlined: on most files it runs for every line, and its work is a few
// comparisons for each.
[[gnu::always_inline]] inline void SourceChecker::count_number(std::uint64_t tap, double value,
                                                               bool well_inside, std::string_view number,
                                                               std::uint64_t line, bool starts_line) {
    if (values_ != nullptr) values_->take(value, line);
    pair_up(tap, value, well_inside, line);
    precision_.observe(number, line);
    if (tap == 0) {
        first_is_bare_integer_ = line == 1 && starts_line && is_bare_integer(number);
        first_text_length_ = number.copy(first_text_, NumberBuffer::capacity);
    } else if (others_have_points_ && is_bare_integer(number)) {
        others_have_points_ = false;
    }
}

void SourceChecker::count_data_line(std::uint64_t numbers, double first_value, std::uint64_t line) {
    if (first_data_line_ == 0) first_data_line_ = line;
    table_.observe(numbers, first_value);
}

[[gnu::always_inline]] inline void SourceChecker::pair_up(std::uint64_t tap, double value, bool well_inside,
                                                          std::uint64_t line) {
    if (tap % 2 == 0) {
        first_member_ = value;
        first_member_well_inside_ = well_inside;
        first_member_line_ = line;
        return;
    }
    // A member well inside the range faults no pair: an overflow needs both
    // of 2^969 or more in magnitude, an invalid sum two infinities.
    if (well_inside || first_member_well_inside_) return;
    const SumFault fault = pair_sum_fault(first_member_, value);
    if (fault != SumFault::none) [[unlikely]]
        report_pair_fault(tap, *ending_of_sum(fault), line);
}

void SourceChecker::report_pair_fault(std::uint64_t tap, Ending fault, std::uint64_t line) {
    const bool overflow = fault == Ending::overflow;
    MessageText text;
    text << first_line_of(fault) << " (the pair sum of taps ";
    text.number(tap - 1) << " and ";
    text.number(tap) << ", lines ";
    text.number(first_member_line_) << " and ";
    text.number(line) << (overflow ? ", overflows the double range" : ", is +inf plus -inf");
    // A refusal of the counting pass, before this sum or after it, comes
    // first: tapsplit never reaches the sum then.
    (text << "; if tapsplit accepts the file, it stops here with status ")
            .number(static_cast<std::uint64_t>(status_of(fault)))
        << ")";
    report_.diagnostic(name_, first_member_line_, overflow ? Kind::overflow_pair : Kind::invalid_pair, text);
    if (!first_fault_) {
        first_fault_ = fault;
        fault_lines_[0] = first_member_line_;
        fault_lines_[1] = line;
    }
}

void SourceChecker::end_of_line() {
    if (!line_open_) return;
    line_open_ = false;
    if (line_.lone_cr) {
        MessageText text;
        text << "carriage returns without line feeds: a CR alone ends no line, so these lines read as one; "
                "end each line with LF or CR LF";
        warn(line_.number, Kind::lone_cr, text);
    }
    // A decimal comma makes two numbers of one.
    if (line_.numbers > 0)
        count_data_line(line_.comma_decimal ? 1 : line_.numbers, line_.first_value, line_.number);
    // A bare integer is taken for a column's name only alone on its line.
    if (line_.number == 1 && (line_.numbers != 1 || line_.pieces != 1)) first_is_bare_integer_ = false;
    if (line_.ellipsis) {
        MessageText text;
        text << "an incomplete array: numpy shortened it with ..., and the numbers left out are not in the "
                "file; export the design with numpy.savetxt";
        warn(line_.number, Kind::incomplete_array, text);
    }
    // Where the whole file is known to be a table, that is said once instead.
    if (line_.numbers > 1 && !line_.comma_decimal && known_table_.value_or(0) == 0) {
        MessageText row;
        row.number(line_.numbers) << " numbers on one line, of which tapsplit reads only the first"
                                  << (line_.pieces > 1 ? " of each piece" : "")
                                  << ": a row vector? write one coefficient per line";
        warn(line_.number, Kind::row, row);
    }
    if (line_.pieces > 1) {
        MessageText long_line;
        long_line << "a line of ";
        long_line.number(line_.characters) << " characters is read as ";
        long_line.number(line_.pieces) << " pieces of at most ";
        long_line.number(max_piece_characters) << ", each read as a coefficient of its own";
        warn(line_.number, Kind::long_line, long_line);
    }
}

void SourceChecker::stop_reading(const Piece& piece) {
    stopped_ = true;
    MessageText text;
    (text << "more than ").number(static_cast<std::uint64_t>(max_taps))
        << " pieces: tapsplit refuses this file whatever follows, and the check reads no further";
    report_.always(name_, piece.line_number, Severity::error, text);
}

void SourceChecker::end_of_data(SourcePieces& pieces, TextInput& input, bool on_disk) {
    // A line the check stopped inside of is not known whole.
    if (stopped_) return;
    end_of_line();
    // What follows a Ctrl-Z on a source that may never end is looked at for one read buffer only.
    if (input.ended_at_ctrl_z() && input.text_follows_end(on_disk ? UINT64_MAX : read_buffer_bytes)) {
        MessageText text;
        text << "a Ctrl-Z byte at column ";
        text.number(pieces.column()) << " ends the data: nothing after it is read";
        warn(pieces.line_number(), Kind::ctrl_z_text, text);
    }
    end_of_file();
}

void SourceChecker::end_of_written_data() {
    end_of_line();
    end_of_file();
}

// What only the whole file tells, once its last line has ended.
void SourceChecker::end_of_file() {
    if (precision_.rounded()) {
        MessageText rounded;
        const auto digits = static_cast<std::uint64_t>(precision_.longest());
        rounded << "no coefficient is written with more than ";
        rounded.number(digits) << (digits == 1 ? " significant digit (this line has "
                                               : " significant digits (this line has ");
        rounded.number(digits) << "): the file holds the design rounded to ";
        rounded.number(digits)
            << (digits == 1 ? " digit" : " digits")
            << ", which moves its response; export it at full precision (%.17g, numpy's default)";
        warn(precision_.longest_line(), Kind::precision, rounded);
    }
    warn_about_table();
    warn_about_header_like_first_line();
    if (const std::optional<Ending> count = tally_.count_refusal()) report_count(*count);
}

// Lines that all hold the same count of numbers are a table, not rows: its
// first column is what the converter reads.
void SourceChecker::warn_about_table() {
    const std::uint64_t columns = known_table_.value_or(table_columns());
    if (columns == 0) return;
    if (!known_table_) report_.withdraw(Kind::row);
    const bool index = table_.first_column_is_index();
    MessageText text;
    text.number(columns) << " columns; tapsplit reads the first";
    if (index) {
        const int from = table_.index_from();
        text << ", which counts the lines (" << (from == 0 ? "0, 1, 2" : "1, 2, 3")
             << ", ...): tapsplit would write the index as the filter; keep only the coefficients with --fix "
                "FIXED --column "
             << (columns == 2 ? "2" : "K");
    } else {
        text << ": if the design is another column, keep only that one with --fix FIXED --column K";
    }
    warn(first_data_line_, index ? Kind::table_with_index : Kind::table, text);
}

// pandas' to_csv(index=False) writes the column's name, 0, on the first line.
void SourceChecker::warn_about_header_like_first_line() {
    if (!first_is_bare_integer_ || !others_have_points_ || tally_.taps() < 3) return;
    MessageText text;
    text << "a bare integer, ";
    text.quoted(first_text_, first_text_length_)
        << ", on the first line, where every other line holds a number with a point or an exponent: a "
           "column's name (pandas writes 0)? tapsplit reads it as tap 0, which swaps the even and odd "
           "sections; delete the line if it is no coefficient";
    warn(1, Kind::header_like_first_line, text);
}

// The count's refusal; an odd count gets the hint to append a zero only
// where it is the file's one problem, since elsewhere it follows from the
// others and not from the design's length.
void SourceChecker::report_count(Ending count) {
    const std::uint64_t taps = tally_.taps();
    MessageText text;
    text << first_line_of(count);
    Kind kind = count == Ending::empty ? Kind::empty_file : Kind::too_many_taps;
    if (count == Ending::odd_count && report_.only({Kind::precision})) {
        kind = Kind::odd_count;
        text << " (";
        text.number(taps) << (taps == 1 ? " tap" : " taps")
                          << "; append one line holding 0, which leaves the filter's response unchanged)";
    } else if (count == Ending::odd_count) {
        kind = Kind::odd_count_symptom;
        text << " (tapsplit counts ";
        text.number(taps)
            << (taps == 1 ? " piece" : " pieces")
            << " with a number; the count follows from the problems above, not from the design's "
               "length)";
    } else if (count == Ending::empty) {
        text << " (no line before the end of the data)";
    } else {
        text << " (";
        text.number(taps) << " taps)";
    }
    whole_file_error(kind, text);
}

SourceVerdict SourceChecker::verdict() const {
    SourceVerdict verdict;
    verdict.taps = tally_.taps();
    // The run sequence: the counting pass's refusal comes first, and the
    // writing passes, with their pair sums, run only on an accepted input.
    if (tally_.refused_a_piece()) {
        verdict.ending = Ending::no_number;
        verdict.refused_line = refused_line_;
    } else if (stopped_) {
        verdict.ending = Ending::too_many_taps;
        verdict.rest_unread = true;
    } else if (const std::optional<Outcome> refusal = tally_.refusal()) {
        verdict.ending = refusal->kind();
    } else if (first_fault_) {
        verdict.ending = *first_fault_;
        verdict.fault_lines[0] = fault_lines_[0];
        verdict.fault_lines[1] = fault_lines_[1];
    }
    return verdict;
}

namespace {

// Where diagnostics are shown as they are met, a first silent reading tells
// whether the lines are a table, so that each line is not called a row first.
std::optional<std::uint64_t> table_columns(SourcePieces& pieces, bool on_disk, const char* name) {
    Report silent(nullptr, Report::Mode::silent);
    // The values are taken once, in the reading that counts.
    SourceChecker checker(name, silent, nullptr);
    Piece piece;
    while (pieces.next(piece)) {
        checker.take(piece);
        if (!on_disk && checker.past_the_counter()) break;
    }
    const std::uint64_t columns = checker.table_columns();
    if (!pieces.rewind()) return std::nullopt;
    return columns;
}

}  // namespace

SourceVerdict check_source(SourcePieces& pieces, TextInput& input, bool on_disk, const char* name,
                           Report& report, SourceValues* values) {
    const std::optional<std::uint64_t> table =
        report.streams() ? table_columns(pieces, on_disk, name) : std::nullopt;
    SourceChecker checker(name, report, values, table);
    Piece piece;
    while (pieces.next(piece)) {
        checker.take(piece);
        if (!checker.refused_whatever_follows()) continue;
        // Nothing is compared with a refused source, so its copy is not read again.
        input.stop_copying();
        if (!on_disk && checker.past_the_counter()) {
            checker.stop_reading(piece);
            break;
        }
    }
    checker.end_of_data(pieces, input, on_disk);
    return checker.verdict();
}

}  // namespace tapsplit::check
