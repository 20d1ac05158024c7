// The edge between Octave and the converter's code, shared by the
// functions: arguments taken from Octave's values, and every refusal raised
// as an Octave error with its identifier (tapsplit:odd, tapsplit:io, ...).
#pragma once

#include <octave/oct.h>

#include <string>

#include "common/conversion.hpp"

namespace tapsplit::octave_edge {

// The file name argument `position` (from 1) of `function`.
std::string file_name(const octave_value_list& args, int position, const char* function);

// Raises the Octave error of `conversion`'s problem for the taps `h`.
[[noreturn]] void raise_problem(const char* function, const frontend::Conversion& conversion,
                                const frontend::Taps& taps);

// Raises tapsplit:io for the system's `error` (an errno) on `name`.
[[noreturn]] void raise_io(const char* function, const char* doing, const std::string& name, int error);

}  // namespace tapsplit::octave_edge
