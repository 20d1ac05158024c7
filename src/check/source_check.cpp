#include "check/source_check.hpp"

#include "check/message_text.hpp"
#include "check/piece_check.hpp"
#include "core/limits.hpp"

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
    SourceChecker(const char* name, Report& report) : name_(name), report_(report) {}

    void take(const Piece& piece);
    void end_of_line();
    void end_of_data(SourcePieces& pieces, TextInput& input);
    const SourceVerdict& verdict() const { return verdict_; }

private:
    void pair_up(double value, std::uint64_t line);
    void warn(std::uint64_t line, const MessageText& text) {
        report_.diagnostic(name_, line, Severity::warning, text);
    }
    void whole_file_error(const MessageText& text) { report_.diagnostic(name_, 0, Severity::error, text); }

    const char* name_;
    Report& report_;
    SourceVerdict verdict_;
    LineFacts line_;
    bool line_open_ = false;
    std::uint64_t pieces_ = 0;
    double first_member_ = 0;
    std::uint64_t first_member_line_ = 0;
};

void SourceChecker::take(const Piece& piece) {
    if (!line_open_) {
        line_ = LineFacts{};
        line_.number = piece.line_number;
        line_open_ = true;
    }
    ++pieces_;
    const PieceFindings found = check_piece(piece, name_, report_);
    ++line_.pieces;
    line_.characters += piece.length;
    line_.lone_cr = line_.lone_cr || found.lone_cr;
    line_.comma_decimal = line_.comma_decimal || found.comma_decimal;
    line_.numbers += found.numbers;
    // A number that the piece's end cut in two is one number, not two.
    if (line_.number_runs_on && found.starts_with_number) --line_.numbers;
    line_.number_runs_on = found.numbers > 0 && found.number_runs_on;

    if (!found.found) {
        if (verdict_.verdict == Verdict::converts) {
            verdict_.verdict = Verdict::no_number;
            verdict_.refused_line = piece.line_number;
        }
    } else {
        pair_up(found.value, piece.line_number);
    }
    if (piece.ends_line) end_of_line();
}

void SourceChecker::pair_up(double value, std::uint64_t line) {
    const bool second = verdict_.taps % 2 == 1;
    ++verdict_.taps;
    if (!second) {
        first_member_ = value;
        first_member_line_ = line;
        return;
    }
    const PairSum sum = pair_sum(first_member_, value);
    if (sum.fault == SumFault::none) return;
    const bool overflow = sum.fault == SumFault::overflow;
    MessageText text;
    text << (overflow ? "run-time error M6104: MATH" : "run-time error M6101: MATH")
         << " (the pair sum of taps ";
    text.number(verdict_.taps - 2) << " and ";
    text.number(verdict_.taps - 1) << ", lines ";
    text.number(first_member_line_) << " and ";
    text.number(line) << (overflow ? ", overflows the double range" : ", is +inf plus -inf")
                      << (overflow ? "; tapsplit stops with status 132)"
                                   : "; tapsplit stops with status 129)");
    report_.diagnostic(name_, first_member_line_, Severity::error, text);
    if (verdict_.verdict == Verdict::converts) {
        verdict_.verdict = Verdict::pair_sum;
        verdict_.fault = sum.fault;
        verdict_.fault_pair = verdict_.taps / 2 - 1;
        verdict_.fault_lines[0] = first_member_line_;
        verdict_.fault_lines[1] = line;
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
        long_line.number(line_.pieces) << " pieces of at most 255, each read as a coefficient of its own";
        warn(line_.number, long_line);
    }
}

void SourceChecker::end_of_data(SourcePieces& pieces, TextInput& input) {
    end_of_line();
    if (input.ended_at_ctrl_z() && input.text_follows_end()) {
        MessageText text;
        text << "a Ctrl-Z byte at column ";
        text.number(pieces.column()) << " ends the data: nothing after it is read";
        warn(pieces.line_number(), text);
    }
    MessageText text;
    const std::uint64_t taps = verdict_.taps;
    if (taps % 2 != 0) {
        text << "Error: # of taps and filter coeff. must be even! (";
        text.number(taps) << (taps == 1 ? " tap" : " taps")
                          << "; append one line holding 0, which leaves the filter's response unchanged)";
        whole_file_error(text);
    } else if (pieces_ == 0) {
        text << "Error: input file is empty (no line before the end of the data)";
        whole_file_error(text);
    } else if (taps > static_cast<std::uint64_t>(max_taps)) {
        text << "Error: # of taps exceeds 32766! (";
        text.number(taps) << " taps)";
        whole_file_error(text);
    }
    // The converter tests the count only when every piece held a number, and
    // reaches the pair sums only when the count passed.
    if (verdict_.verdict == Verdict::no_number) return;
    if (taps % 2 != 0) {
        verdict_.verdict = Verdict::odd_count;
    } else if (pieces_ == 0) {
        verdict_.verdict = Verdict::empty;
    } else if (taps > static_cast<std::uint64_t>(max_taps)) {
        verdict_.verdict = Verdict::too_many;
    }
}

}  // namespace

SourceVerdict check_source(SourcePieces& pieces, TextInput& input, const char* name, Report& report) {
    SourceChecker checker(name, report);
    Piece piece;
    while (pieces.next(piece)) checker.take(piece);
    checker.end_of_data(pieces, input);
    return checker.verdict();
}

}  // namespace tapsplit::check
