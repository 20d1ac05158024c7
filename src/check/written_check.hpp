// The check of the repaired copy as the repair writes it: each line, one
// number and its line end, is handed to the checker as the very piece the
// converter's reading layer gives for it, so that the copy is not read back.
// The diagnostics are held in a report of their own until the copy is known
// to be the one put in place.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

#include "check/report.hpp"
#include "check/source_checker.hpp"

namespace tapsplit::check {

class WrittenCheck {
public:
    WrittenCheck(const char* name, std::FILE* out) : name_(name), out_(out) { restart(); }
    WrittenCheck(const WrittenCheck&) = delete;
    WrittenCheck& operator=(const WrittenCheck&) = delete;

    // A fresh check, for a copy written again from its first line.
    void restart();
    // One line of the copy: `number`, then its line end, LF or CR LF, which
    // the converter reads alike.
    void line(std::string_view number);
    // One piece of the copy as its reading gives it, for a copy that is the
    // source's own bytes: a whole line of one plain number (see check_piece()).
    void plain_piece(const Piece& piece) {
        checker_->take_plain_line({piece.line.text, piece.length - 1},
                                  piece.line.text + sizeof piece.line.text, piece.line_number);
    }
    // The copy was written some other way: its check must read it.
    void give_up() { usable_ = false; }
    // Whether the lines handed over are the file's, as its reading would give them.
    bool usable() const { return usable_; }

    // The verdict once the copy's last line is handed over.
    SourceVerdict finish();
    Report& report() { return *report_; }

private:
    const char* name_;
    std::FILE* out_;
    std::optional<Report> report_;
    std::optional<SourceChecker> checker_;
    LineBuffer line_ = {};
    std::uint64_t lines_ = 0;
    bool usable_ = true;
};

}  // namespace tapsplit::check
