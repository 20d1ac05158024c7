#include "check/options.hpp"

#include <string_view>

namespace tapsplit::check {
namespace {

Request usage_error(const char* problem, const char* word = nullptr) {
    Request request;
    request.problem = problem;
    request.word = word;
    return request;
}

}  // namespace

Request parse_command_line(std::size_t word_count, const char* const* words) {
    const char* names[2] = {};
    std::size_t name_count = 0;
    bool options_ended = false;
    for (std::size_t i = 1; i < word_count; ++i) {
        const std::string_view word(words[i]);
        if (!options_ended && word == "--") {
            options_ended = true;
            continue;
        }
        if (!options_ended && word.size() > 1 && word[0] == '-') {
            Request request;
            if (word == "--help" || word == "-h") {
                request.kind = Request::Kind::help;
            } else if (word == "--version") {
                request.kind = Request::Kind::version;
            } else {
                return usage_error("unknown option ", words[i]);
            }
            return request;
        }
        if (name_count == 2) return usage_error("too many file names, from ", words[i]);
        names[name_count++] = words[i];
    }
    if (name_count == 0) return usage_error("no SOURCE given");
    // Standard input can be read for one of the two files only, by either of
    // its names; a terminal has no identity that would tell otherwise.
    const auto standard_input = [](std::string_view name) { return name == "-" || name == "/dev/stdin"; };
    if (name_count == 2 && standard_input(names[0]) && standard_input(names[1]))
        return usage_error("SOURCE and RADIX2FILE cannot both be standard input");
    Request request;
    request.kind = Request::Kind::check;
    request.source = names[0];
    request.radix2 = names[1];
    return request;
}

}  // namespace tapsplit::check
