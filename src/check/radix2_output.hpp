// --output: the radix-2 coefficient file written by the converter's own
// writing passes, byte for byte what tapsplit writes, into a file that is put
// in place only once it is whole.
#pragma once

#include "check/output_file.hpp"
#include "core/text_input.hpp"

namespace tapsplit::check {

// Converts `input` (which the check found the converter accepts) into
// `destination`, open and not yet put in place, reading it from its first
// byte as tapsplit does. False when the input is no longer what was checked
// or a write failed.
bool write_radix2_output(TextInput& input, const char* source_name, OutputFile& destination);

}  // namespace tapsplit::check
