// Whether every line of a source, read with commas taken for decimal marks,
// is one number and its line end (LF or CR LF) and nothing else, a number
// with no D exponent, no more characters than the converter stores, and a
// comma, if any, between two digits; and whether one has a comma. Commas
// taken for separators then find commas between digits only and no point:
// the survey would read the file once more with commas taken for decimal
// marks and choose that reading (when it holds no refusal), so that reading
// is all it needs. The survey's sink shows it each line as it comes, before
// it takes the line itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "check/line_scanner.hpp"

namespace tapsplit::check {

class DecimalCommaLines {
public:
    // The source's first piece, its bytes as they stand: a point or a blank
    // in it shows at once a file of another kind (a row, numbers with points),
    // before the end of a line that may be the whole file.
    void first_piece(const char* bytes, std::size_t length);
    // Called where the sink is called, for every line the same way: no call
    // of its own on each line.
    void number(const NumberField& field) {
        if (field.has_d_exponent() || field.too_long() ||
            (field.has_decimal_comma() && !field.has_digits_around_comma()))
            failed_ = true;
        comma_ = comma_ || field.has_decimal_comma();
    }
    void line_ended(const LineFacts& facts) {
        if (facts.kind != LineClass::data || facts.numbers != 1 || facts.others != 0 ||
            (facts.end != LineEnd::lf && facts.end != LineEnd::crlf))
            failed_ = true;
        ++lines_;
    }

    // A line of another kind has been seen.
    bool failed() const { return failed_; }
    // At the end of the data: every line was one, and one has a comma.
    bool hold() const { return !failed_ && comma_ && lines_ != 0; }

private:
    bool failed_ = false;
    bool comma_ = false;
    std::uint64_t lines_ = 0;
};

}  // namespace tapsplit::check
