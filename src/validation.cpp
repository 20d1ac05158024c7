#include "validation.hpp"

#include <cstdint>
#include <cstdio>

#include "console.hpp"
#include "numtext/numtext.hpp"

namespace tapsplit {

int count_taps(TextInput& input) {
    LineBuffer line;
    NumberBuffer number;
    // Wide enough that no input can wrap it round to a count that looks fine.
    std::uint64_t taps = 0;
    while (input.read_piece(line)) {
        if (scan_coefficient(line.text, number) != number_found) {
            show(stderr, "Error: flt pnt number not found:\n");
            show(stderr, "       line=", line.text, "\n");
            return 0;
        }
        ++taps;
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
