// Whether every line of a source, read with commas taken for decimal marks,
// is one number and its line end (LF or CR LF) and nothing else, a number
// with no D exponent, no more characters than the converter stores, and a
// comma, if any, between two digits; and whether one has a comma. Commas
// taken for separators then find commas between digits only and no point:
// the survey would read the file once more with commas taken for decimal
// marks and choose that reading (when it holds no refusal), so that reading
// is all it needs. Passes the lines on to the survey's sink as they come.
#pragma once

#include <cstddef>
#include <cstdint>

#include "check/line_scanner.hpp"

namespace tapsplit::check {

class DecimalCommaLines final : public LineSink {
public:
    explicit DecimalCommaLines(LineSink& sink) : sink_(sink) {}

    // The source's first piece, its bytes as they stand: a point or a blank
    // in it shows at once a file of another kind (a row, numbers with points),
    // before the end of a line that may be the whole file.
    void first_piece(const char* bytes, std::size_t length);
    void number(const NumberField& field, std::uint64_t line, std::uint64_t index) override;
    void line_ended(const LineFacts& facts) override;

    // A line of another kind has been seen.
    bool failed() const { return failed_; }
    // At the end of the data: every line was one, and one has a comma.
    bool hold() const { return !failed_ && comma_ && lines_ != 0; }

private:
    LineSink& sink_;
    bool failed_ = false;
    bool comma_ = false;
    std::uint64_t lines_ = 0;
};

}  // namespace tapsplit::check
