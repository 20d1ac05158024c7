// The run sequence: argument words in, exit status out.
#pragma once

#include <cstddef>

namespace tapsplit {

// Converts the direct coefficient file named by words[1] into the radix-2
// coefficient file named by words[2]; words[0] is not used. Any other count
// of words gives the usage text, and opens no file, except --help or
// --version alone. Writes the message of how the run ended and returns its
// exit status (see outcome.hpp).
int run(std::size_t word_count, const char* const* words);

}  // namespace tapsplit
