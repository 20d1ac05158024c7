// The checker's command line, by the usual conventions: --help, --version,
// -- ends the options, - names standard input.
#pragma once

#include <cstddef>

namespace tapsplit::check {

struct Request {
    enum class Kind { check, help, version, usage_error };
    Kind kind = Kind::usage_error;
    const char* source = nullptr;
    const char* radix2 = nullptr;  // null: no comparison
    const char* fixed = nullptr;  // --fix: the repaired copy to write; null: none
    unsigned column = 0;  // --column: the number of each line that --fix keeps, from 1; 0: none chosen
    const char* output = nullptr;  // --output: the radix-2 file to write; null: none
    bool every_diagnostic = false;  // --all
    const char* problem = nullptr;  // with usage_error: what is wrong
    const char* word = nullptr;  // with usage_error: the word at fault, if any
};

// words[0] is the program's own name and is not used.
Request parse_command_line(std::size_t word_count, const char* const* words);

}  // namespace tapsplit::check
