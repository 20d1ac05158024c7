#include "core/counting_pass.hpp"

#include <tapsplit/numtext.hpp>

namespace tapsplit {

TapCount count_taps(TextInput& input) {
    LineBuffer line;
    PieceText piece;
    TapTally tally;
    while (!tally.refused_a_piece() && input.next_piece(line, piece)) {
        // Only whether the piece holds a number matters here, not its value.
        tally.count(holds_coefficient(piece.text, piece.length), {piece.text, piece.length});
        // An input past the counter is never read again: the rest is read
        // only for the right message, and its copy need not grow.
        if (tally.taps() == max_taps + 1) input.stop_copying();
    }
    if (std::optional<Outcome> refusal = tally.refusal()) return {0, *refusal, Checksum{}};
    return {static_cast<int>(tally.taps()), std::nullopt, input.checksum_to_end()};
}

}  // namespace tapsplit
