#include "check/written_check.hpp"

namespace tapsplit::check {

void WrittenCheck::restart() {
    checker_.reset();
    report_.emplace(out_, Report::Mode::grouped);
    checker_.emplace(name_, *report_, nullptr);
    lines_ = 0;
    usable_ = true;
}

// The line is read as the converter's reading layer gives a line of fewer
// than 255 characters: its characters and a line feed, in a line buffer.
void WrittenCheck::line(std::string_view number) {
    if (!usable_) return;
    ++lines_;
    if (number.size() + 1 >= LineBuffer::capacity) {
        usable_ = false;
        return;
    }
    // One buffer for every line, zeroed once: the value's reader looks past
    // the line feed.
    number.copy(line_.text, number.size());
    line_.text[number.size()] = '\n';
    line_.text[number.size() + 1] = '\0';
    // The repair writes each number plain, and no longer than is stored.
    checker_->take_plain_line({line_.text, number.size()}, line_.text + sizeof line_.text, lines_);
}

SourceVerdict WrittenCheck::finish() {
    checker_->end_of_written_data();
    return checker_->verdict();
}

}  // namespace tapsplit::check
