#include "core/counting_pass.hpp"

#include <cstdint>

#include <tapsplit/numtext.hpp>

namespace tapsplit {
namespace {

TapCount refused(Outcome why) { return {0, why, Checksum{}}; }

}  // namespace

TapCount count_taps(TextInput& input) {
    LineBuffer line;
    PieceText piece;
    // Wide enough that no input can wrap it round to a count that looks fine.
    std::uint64_t taps = 0;
    while (input.next_piece(line, piece)) {
        // Only whether the piece holds a number matters here, not its value.
        if (!holds_coefficient(piece.text, piece.length))
            return refused(Outcome::no_number(zero_ended(piece, line)));
        // An input past the counter is never read again: the rest is read
        // only for the right message, and its copy need not grow.
        if (++taps == max_taps + 1) input.stop_copying();
    }
    if (taps % 2 != 0) return refused(Outcome(Ending::odd_count));
    if (taps == 0) return refused(Outcome(Ending::empty));
    if (taps > max_taps) return refused(Outcome(Ending::too_many_taps));
    return {static_cast<int>(taps), std::nullopt, input.checksum_to_end()};
}

}  // namespace tapsplit
