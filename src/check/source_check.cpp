#include "check/source_check.hpp"

#include <optional>

#include <tapsplit/numtext.hpp>
#include "check/message_text.hpp"
#include "check/piece_check.hpp"
#include "core/counting_pass.hpp"
#include "core/limits.hpp"
#include "core/writing_passes.hpp"

namespace tapsplit::check {
namespace {

// What is known about the line being read, across its pieces.
struct LineFacts {
    std::uint64_t number = 0;
    std::uint64_t pieces = 0;
    std::uint64_t characters = 0;
    std::uint64_t numbers = 0;
    bool number_runs_on = false;
    bool lone_cr = false;
    bool comma_decimal = false;
};

class SourceChecker {
public:
    SourceChecker(const char* name, Report& report, SourceValues* values)
        : name_(name), report_(report), values_(values) {}

    void take(const Piece& piece);
    // More pieces than the counter holds: the converter refuses this source
    // whatever follows (too many taps, or a later piece without a number).
    bool past_the_counter() const { return tally_.pieces() > static_cast<std::uint64_t>(max_taps); }
    // The converter refuses this source whatever follows.
    bool refused_whatever_follows() const { return tally_.refused_a_piece() || past_the_counter(); }
    // The check stops reading at the piece just taken.
    void stop_reading(const Piece& piece);
    void end_of_data(SourcePieces& pieces, TextInput& input, bool on_disk);
    SourceVerdict verdict() const;

private:
    void pair_up(std::uint64_t tap, double value, std::uint64_t line);
    void end_of_line();
    void warn(std::uint64_t line, const MessageText& text) {
        report_.diagnostic(name_, line, Severity::warning, text);
    }
    void whole_file_error(const MessageText& text) { report_.diagnostic(name_, 0, Severity::error, text); }

    const char* name_;
    Report& report_;
    SourceValues* values_;
    TapTally tally_;
    std::uint64_t refused_line_ = 0;
    std::optional<Ending> first_fault_;
    std::uint64_t fault_lines_[2] = {};
    bool stopped_ = false;
    LineFacts line_;
    bool line_open_ = false;
    double first_member_ = 0;
    std::uint64_t first_member_line_ = 0;
};

void SourceChecker::take(const Piece& piece) {
    if (!line_open_) {
        line_ = LineFacts{};
        line_.number = piece.line_number;
        line_open_ = true;
    }
    const PieceFindings found = check_piece(piece, name_, report_);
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
        if (values_ != nullptr) values_->take(found.value, piece.line_number);
        pair_up(tap, found.value, piece.line_number);
    }
    if (piece.ends_line) end_of_line();
}

void SourceChecker::pair_up(std::uint64_t tap, double value, std::uint64_t line) {
    if (tap % 2 == 0) {
        first_member_ = value;
        first_member_line_ = line;
        return;
    }
    const std::optional<Ending> fault = ending_of_sum(pair_sum(first_member_, value).fault);
    if (!fault) return;
    const bool overflow = *fault == Ending::overflow;
    MessageText text;
    text << first_line_of(*fault) << " (the pair sum of taps ";
    text.number(tap - 1) << " and ";
    text.number(tap) << ", lines ";
    text.number(first_member_line_) << " and ";
    text.number(line) << (overflow ? ", overflows the double range" : ", is +inf plus -inf");
    // A refusal of the counting pass, before this sum or after it, comes
    // first: tapsplit never reaches the sum then.
    (text << "; if tapsplit accepts the file, it stops here with status ")
            .number(static_cast<std::uint64_t>(status_of(*fault)))
        << ")";
    report_.diagnostic(name_, first_member_line_, Severity::error, text);
    if (!first_fault_) {
        first_fault_ = fault;
        fault_lines_[0] = first_member_line_;
        fault_lines_[1] = line;
    }
}

void SourceChecker::end_of_line() {
    if (!line_open_) return;
    line_open_ = false;
    MessageText text;
    if (line_.lone_cr) {
        text << "carriage returns without line feeds: a CR alone ends no line, so these lines read as one; "
                "end each line with LF or CR LF";
        warn(line_.number, text);
    }
    if (line_.numbers > 1 && !line_.comma_decimal) {
        MessageText row;
        row.number(line_.numbers) << " numbers on one line, of which tapsplit reads only the first"
                                  << (line_.pieces > 1 ? " of each piece" : "")
                                  << ": a row vector? write one coefficient per line";
        warn(line_.number, row);
    }
    if (line_.pieces > 1) {
        MessageText long_line;
        long_line << "a line of ";
        long_line.number(line_.characters) << " characters is read as ";
        long_line.number(line_.pieces) << " pieces of at most ";
        long_line.number(max_piece_characters) << ", each read as a coefficient of its own";
        warn(line_.number, long_line);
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
        warn(pieces.line_number(), text);
    }
    const std::optional<Ending> count = tally_.count_refusal();
    if (!count) return;
    const std::uint64_t taps = tally_.taps();
    MessageText text;
    text << first_line_of(*count);
    if (*count == Ending::odd_count) {
        text << " (";
        text.number(taps) << (taps == 1 ? " tap" : " taps")
                          << "; append one line holding 0, which leaves the filter's response unchanged)";
    } else if (*count == Ending::empty) {
        text << " (no line before the end of the data)";
    } else {
        text << " (";
        text.number(taps) << " taps)";
    }
    whole_file_error(text);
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

}  // namespace

SourceVerdict check_source(SourcePieces& pieces, TextInput& input, bool on_disk, const char* name,
                           Report& report, SourceValues* values) {
    SourceChecker checker(name, report, values);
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
