#include "check/written_check.hpp"

namespace tapsplit::check {

void WrittenCheck::restart() {
    checker_.reset();
    report_.emplace(out_, Report::Mode::grouped);
    checker_.emplace(name_, *report_, nullptr);
    lines_ = 0;
    usable_ = true;
}

// The reading layer gives a line of fewer than 255 characters as one piece:
// its characters and a line feed (a CR LF read as one), then a zero byte.
void WrittenCheck::line(std::string_view number, bool crlf) {
    if (!usable_) return;
    ++lines_;
    if (number.size() + 1 >= LineBuffer::capacity) {
        usable_ = false;
        return;
    }
    // One piece for every line, its line buffer zeroed once.
    Piece& piece = piece_;
    number.copy(piece.line.text, number.size());
    piece.line.text[number.size()] = '\n';
    piece.line.text[number.size() + 1] = '\0';
    piece.length = number.size() + 1;
    piece.text_length = piece.length;
    piece.line_number = lines_;
    piece.column = 1;
    piece.ends_line = true;
    piece.crlf = crlf;
    // The repair writes each number plain, and no longer than is stored.
    checker_->take(piece, true);
}

SourceVerdict WrittenCheck::finish() {
    checker_->end_of_written_data();
    return checker_->verdict();
}

}  // namespace tapsplit::check
