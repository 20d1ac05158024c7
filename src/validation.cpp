#include "validation.hpp"

#include <cstdint>
#include <cstdio>

#include "console.hpp"
#include "numtext/numtext.hpp"

namespace tapsplit {

int count_taps(TextInput& input) {
    LineBuffer line;
    PieceText piece;
    // Wide enough that no input can wrap it round to a count that looks fine.
    std::uint64_t taps = 0;
    while (input.next_piece(line, piece)) {
        // Only whether the piece holds a number matters here, not its value.
        if (!holds_coefficient(piece.text, piece.length)) {
            show(stderr, "Error: flt pnt number not found:\n");
            show(stderr, "       line=", zero_ended(piece, line), "\n");
            return 0;
        }
        // An input past the counter is never read again: the rest is read
        // only for the right message, and its copy need not grow.
        if (++taps == max_taps + 1) input.stop_copying();
    }
    if (taps % 2 != 0) {
        show(stderr, "Error: # of taps and filter coeff. must be even!\n");
        return 0;
    }
    if (taps == 0) {
        show(stderr, "Error: input file is empty \n");
        return 0;
    }
    if (taps > max_taps) {
        show(stderr, "Error: # of taps exceeds 32766!\n");
        return 0;
    }
    return static_cast<int>(taps);
}

}  // namespace tapsplit
