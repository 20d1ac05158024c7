// How the writing passes read a piece's coefficient: where the reading layer
// and the number forms meet. The reading layer hands out the read buffer's
// window; the number, read where it lies, tells where the piece ends when a
// line end follows it straight away, as it does on nearly every line; any
// other piece is found by the reading rules first and read within its length.
#pragma once

#include <tapsplit/numtext.hpp>

#include "core/text_input.hpp"

namespace tapsplit {

// Reads the next piece's value. False when there is no piece or its number is
// gone: the source changed after it was counted.
[[gnu::always_inline]] inline bool read_piece_value(TextInput& input, LineBuffer& line, double& value) {
    const char* const after = coefficient_value_and_end(input.window(), input.window_end(), value);
    if (after != nullptr && input.take_piece_ending_at(after)) return true;
    PieceText piece;
    return input.next_piece(line, piece) && coefficient_value_within(piece.text, piece.length, value);
}

// Reads past the next piece, whose value is not written. False as above.
inline bool pass_over_piece(TextInput& input, LineBuffer& line) {
    PieceText piece;
    return input.next_piece(line, piece) && holds_coefficient(piece.text, piece.length);
}

}  // namespace tapsplit
