#include "check/source_pieces.hpp"

#include <cstring>

namespace tapsplit::check {

bool SourcePieces::next(Piece& piece) {
    const std::uint64_t before = input_.bytes_read();
    if (!input_.read_piece(piece.line)) return false;
    const std::uint64_t after = input_.bytes_read();
    // A piece is at most 255 characters and one CR, so the difference is small.
    auto bytes = static_cast<std::size_t>(after - before);
    // A CR LF is two bytes and one character: the piece then ends with its line
    // feed one place before the zero byte that the bytes count would point at.
    piece.crlf = bytes >= 2 && piece.line.text[bytes - 1] == '\0' && piece.line.text[bytes - 2] == '\n';
    if (piece.crlf) --bytes;
    piece.length = bytes;
    const void* zero = std::memchr(piece.line.text, '\0', bytes);
    piece.text_length =
        zero == nullptr ? bytes : static_cast<std::size_t>(static_cast<const char*>(zero) - piece.line.text);
    piece.line_number = line_;
    piece.column = before - line_start_ + 1;
    piece.ends_line = bytes > 0 && piece.line.text[bytes - 1] == '\n';
    if (piece.ends_line) {
        ++line_;
        line_start_ = after;
    }
    return true;
}

bool SourcePieces::next_characters(PieceText& text, bool& crlf) {
    const std::uint64_t before = input_.bytes_read();
    if (!input_.next_piece(copied_, text)) return false;
    const std::uint64_t after = input_.bytes_read();
    // A piece holds at most one line feed, at its end, so at most one CR went.
    const bool ends_line = text.text[text.length - 1] == '\n';
    crlf = ends_line && after - before == text.length + 1;
    if (ends_line) {
        ++line_;
        line_start_ = after;
    }
    return true;
}

bool SourcePieces::rewind() {
    line_ = 1;
    line_start_ = 0;
    return input_.rewind();
}

}  // namespace tapsplit::check
