// Entry of tapsplit-check: the platform's argument words -> check -> exit status.
#include <cstdio>

#include "check/check_run.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "command_text.hpp"

int main() {
    // The checker writes its own line ends, and reads standard input as bytes.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Words are taken from the command text by the same rules as tapsplit's.
    const char* text = GetCommandLineA();
    std::vector<char> storage(std::strlen(text) + 1);
    constexpr std::size_t most_words = 16;
    const char* words[most_words] = {};
    const std::size_t count = tapsplit::split_command_text(text, storage.data(), words, most_words);
    return tapsplit::check::check_run(count, words, {stdin, stdout, stderr});
}
#else
int main(int argc, char** argv) {
    return tapsplit::check::check_run(static_cast<std::size_t>(argc), argv, {stdin, stdout, stderr});
}
#endif
