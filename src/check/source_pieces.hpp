// The source's line pieces as the converter reads them, each with the place
// it comes from: the file's line (lines end at a line feed) and the byte
// column where the piece starts, for lines read as several pieces.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text_input.hpp"

namespace tapsplit::check {

struct Piece {
    // Zeroed once: the value of a short number is read with a look at up to
    // 32 characters past it, which must hold something.
    LineBuffer line = {};
    std::size_t length = 0;  // its characters, the line feed included
    std::size_t text_length = 0;  // the characters before its first zero byte: what is read
    std::uint64_t line_number = 0;  // counted from 1
    std::uint64_t column = 0;  // the byte it starts at on its line, counted from 1
    bool ends_line = false;  // its last character is a line feed
    bool crlf = false;  // and that line feed stood in the file as CR LF

    bool starts_line() const { return column == 1; }
};

class SourcePieces {
public:
    explicit SourcePieces(TextInput& input) : input_(input) {}

    // The next piece; false at the end of the data.
    bool next(Piece& piece);
    // The next piece's characters where they lie when they can (see
    // TextInput::next_piece), for a reader that needs nothing more of it;
    // `crlf` tells whether its line feed stood in the file as CR LF.
    bool next_characters(PieceText& text, bool& crlf);
    // Starts again from the first byte; false when the source cannot be read again.
    bool rewind();

    // Where the next byte of the data would stand: its line and byte column.
    std::uint64_t line_number() const { return line_; }
    std::uint64_t column() const { return input_.bytes_read() - line_start_ + 1; }

private:
    TextInput& input_;
    std::uint64_t line_ = 1;
    std::uint64_t line_start_ = 0;
    LineBuffer copied_ = {};  // for next_characters(), where a piece cannot be read in place
};

}  // namespace tapsplit::check
