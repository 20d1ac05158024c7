// The counting pass: every line piece must hold a number, and their count, the
// tap count, must be even, not zero and within the 16-bit counter the writing
// passes share.
#pragma once

#include "limits.hpp"
#include "text_input.hpp"

namespace tapsplit {

// Reads the whole input once. Returns the tap count, or 0 after writing the
// rejection message to standard error. The input is left at its end.
int count_taps(TextInput& input);

}  // namespace tapsplit
