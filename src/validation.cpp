#include "validation.hpp"

#include <cstdint>

#include "numtext/numtext.hpp"

namespace tapsplit {

TapCount count_taps(TextInput& input) {
    LineBuffer line;
    NumberBuffer number;
    // Wide enough that no input can wrap it round to a count that looks fine.
    std::uint64_t taps = 0;
    while (input.read_piece(line)) {
        if (scan_coefficient(line.text, number) != number_found) return {0, Outcome::no_number(line.text)};
        ++taps;
    }
    if (taps % 2 != 0) return {0, Outcome(Ending::odd_count)};
    if (taps == 0) return {0, Outcome(Ending::empty)};
    if (taps > max_taps) return {0, Outcome(Ending::too_many_taps)};
    return {static_cast<int>(taps), std::nullopt};
}

}  // namespace tapsplit
