// The checker's command line, by the usual conventions: --help, --version,
// -- ends the options, - names standard input, an option's value is the next
// word or follows an = in the same word.
#pragma once

#include <cstddef>

namespace tapsplit::check {

// The frequencies of --response and --plot when --points does not say.
inline constexpr std::size_t default_response_points = 2048;
// The most --points takes: the time grows with the taps times the points.
inline constexpr std::size_t max_response_points = 65536;

struct Request {
    enum class Kind { check, help, version, usage_error };
    Kind kind = Kind::usage_error;
    const char* source = nullptr;
    const char* radix2 = nullptr;  // null: no comparison
    const char* table = nullptr;  // --response: the TSV file to write, or null
    const char* plot = nullptr;  // --plot: the SVG file to write, or null
    std::size_t points = default_response_points;  // --points
    const char* problem = nullptr;  // with usage_error: what is wrong
    const char* word = nullptr;  // with usage_error: the word at fault, if any
};

// words[0] is the program's own name and is not used.
Request parse_command_line(std::size_t word_count, const char* const* words);

}  // namespace tapsplit::check
