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
    if (bytes >= 2 && piece.line.text[bytes - 1] == '\0' && piece.line.text[bytes - 2] == '\n') --bytes;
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
    if (seen_ != nullptr) seen_(context_, piece);
    return true;
}

bool SourcePieces::rewind() {
    line_ = 1;
    line_start_ = 0;
    return input_.rewind();
}

}  // namespace tapsplit::check
