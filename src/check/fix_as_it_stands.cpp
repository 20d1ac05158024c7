/*
 * Checks a source in one pass, holding each later piece to the first one's line end.
 */
#include "check/fix_as_it_stands.hpp"

#include "check/piece_check.hpp"

namespace tapsplit::check {

bool check_as_it_stands(SourcePieces& pieces, const TextInput& input, WrittenCheck& check) {
    Piece piece;
    std::uint64_t count = 0;
    bool crlf = false;
    while (pieces.next(piece)) {
        if (!is_bare_number_line(piece)) return false;
        if (count == 0) crlf = piece.crlf;
        if (piece.crlf != crlf) return false;
        ++count;
        check.plain_piece(piece);
    }
    // Zero is even too, so an empty source needs its own test.
    return count != 0 && count % 2 == 0 && !input.ended_at_ctrl_z();
}

}  // namespace tapsplit::check
