// The three writing passes of the radix-2 coefficient file: the even taps, the
// odd taps, then the pair sums. Each pass reads the input again from its first
// byte; no coefficient is kept from one pass to the next.
#pragma once

#include "text_input.hpp"
#include "text_output.hpp"

namespace tapsplit {

// Exit statuses of the writing passes.
inline constexpr int status_written = 0;
inline constexpr int status_invalid_sum = 129;
inline constexpr int status_overflow = 132;
inline constexpr int status_output_failed = 255;

// Writes the three sections for `taps` pieces of `input`, which must stand at
// its first byte, and closes `output`. Returns the exit status: 0; 255 when
// any write or the close failed, or when the input no longer holds the pieces
// the counting pass found ("Error reading" with `source_name`); 132 or 129
// after the floating-point error report of a pair sum.
int write_radix2_file(TextInput& input, TextOutput& output, int taps, const char* source_name);

}  // namespace tapsplit
