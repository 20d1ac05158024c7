// Whether every line of a source is one number written with a decimal comma
// or none, and nothing else: a sign, digits, one comma between digits or
// none, an exponent, and LF or CR LF. Where that holds, and one comma is
// there, commas taken for separators find commas between digits only and
// no point: the survey would read the file once more with commas taken for
// decimal marks and choose that reading (when it holds no refusal), so that
// reading is all it needs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tapsplit::check {

class DecimalCommaLines {
public:
    // The source's next characters, as the line scanners take them.
    void take(const char* chars, std::size_t count);
    // A character that no such line holds has been seen.
    bool failed() const { return state_ == State::failed; }
    // At the end of the data: every line was one, each ended, and one
    // has a comma.
    bool hold() const { return state_ == State::line_start && comma_ && lines_ != 0; }

private:
    enum class State : unsigned char {
        line_start,
        sign,
        whole,
        comma,
        fraction,
        exponent_letter,
        exponent_sign,
        exponent,
        carriage_return,
        failed,
    };

    State state_ = State::line_start;
    bool comma_ = false;
    std::uint64_t lines_ = 0;
};

}  // namespace tapsplit::check
