// Writing to the console; the texts are kept with the endings (outcome.hpp).
// Every line end the program writes is CR LF, on the console as in the output file.
#pragma once

#include <cstdio>
#include <string_view>

namespace tapsplit {

// Writes `text` with each line feed as CR LF and flushes it, so that a message
// shows at once and survives however the process ends.
void show(std::FILE* stream, std::string_view text);

// show() for a message that names something: prefix, then the name up to its
// first zero byte, then suffix.
void show(std::FILE* stream, std::string_view prefix, const char* name, std::string_view suffix);

// Writes `text` with the platform's own line ends (LF, or CR LF on Windows)
// and flushes it: for a companion program that talks like the system's own
// tools rather than like the converter.
void show_native(std::FILE* stream, std::string_view text);

// show_native() without the flush, for a line written in parts.
void put_native(std::FILE* stream, std::string_view text);

}  // namespace tapsplit
