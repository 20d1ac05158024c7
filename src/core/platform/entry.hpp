// A program's argument words as the platform hands them over, and its standard
// streams made ready, for both programs' main().
#pragma once

#include <cstddef>
#include <vector>

namespace tapsplit::platform {

class CommandWords {
public:
    // Where the system hands over ready-made words, they are taken as they
    // are, and a standard descriptor the program was started without is
    // opened on the null device (POSIX). Where it hands over one command text
    // (Windows), the text is split by the converter's own rules, and
    // `argc`/`argv` are not looked at; the standard streams are switched to
    // bytes there, since both programs write their own line ends and read
    // standard input as it is.
    CommandWords(int argc, char** argv);

    std::size_t count() const { return words_.size(); }
    const char* const* words() const { return words_.data(); }

private:
    std::vector<char> storage_;
    std::vector<const char*> words_;
};

}  // namespace tapsplit::platform
