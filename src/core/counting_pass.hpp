// The counting pass: every line piece must hold a number, and their count, the
// tap count, must be even, not zero and within the 16-bit counter the writing
// passes share.
#pragma once

#include <optional>

#include "core/checksum.hpp"
#include "core/limits.hpp"
#include "core/outcome.hpp"
#include "core/text_input.hpp"

namespace tapsplit {

// The tap count of an accepted input, or why the input was refused.
struct TapCount {
    int taps = 0;  // 0 when refused
    std::optional<Outcome> refusal;
    Checksum data;  // of the data counted, for an accepted input
};

// Reads the whole input once and counts its pieces; the first piece without a
// number, an odd count, no piece at all or too many pieces refuses the input.
// Writes nothing. The input is left where the pass stopped: at the end of the
// data when it is accepted.
TapCount count_taps(TextInput& input);

}  // namespace tapsplit
