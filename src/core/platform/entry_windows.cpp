#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/command_text.hpp"
#include "core/platform/entry.hpp"

namespace tapsplit::platform {

CommandWords::CommandWords(int /*argc*/, char** /*argv*/) {
    // The programs write their own CR LF; the C runtime's text mode would make
    // each of them CR CR LF, and would read a Ctrl-Z or CR LF on standard
    // input as something else.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The C runtime splits the command line by rules of its own; the programs
    // take the command text as the system hands it over.
    const char* text = GetCommandLineA();
    const std::size_t length = std::strlen(text);
    storage_.resize(length + 1);
    // Each word but the last takes at least two characters of the text: one
    // of its own (or a pair of quotes) and a separator.
    words_.resize(length / 2 + 2);
    words_.resize(split_command_text(text, storage_.data(), words_.data(), words_.size()));
}

}  // namespace tapsplit::platform
