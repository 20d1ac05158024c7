// --output: the radix-2 coefficient file written by the converter's own
// writing passes, byte for byte what tapsplit writes, into a file that is put
// in place only once it is whole.
#pragma once

#include "check/output_file.hpp"
#include "core/text_input.hpp"

namespace tapsplit::check {

// Writes the three sections for the `taps` pieces of `input` (which the check
// found the converter accepts) into `destination`, open and not yet put in
// place. False when the input no longer holds those pieces or a write failed.
bool write_radix2_output(TextInput& input, int taps, const char* source_name, OutputFile& destination);

}  // namespace tapsplit::check
