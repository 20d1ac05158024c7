// Entry: the platform's argument words -> run -> exit status.
#include "run.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "command_text.hpp"

int main() {
    // The converter writes its own CR LF; the C runtime's text mode would make
    // each of them CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The C runtime splits the command line by rules of its own; the converter
    // takes the command text as the system hands it over.
    const char* text = GetCommandLineA();
    std::vector<char> storage(std::strlen(text) + 1);
    const char* words[3] = {};
    const std::size_t count = tapsplit::split_command_text(text, storage.data(), words, 3);
    return tapsplit::run(count, words) & 0xFF;
}
#else
int main(int argc, char** argv) { return tapsplit::run(static_cast<std::size_t>(argc), argv) & 0xFF; }
#endif
