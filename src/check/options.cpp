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
    Request request;
    for (std::size_t i = 1; i < word_count; ++i) {
        const std::string_view word(words[i]);
        if (!options_ended && word == "--") {
            options_ended = true;
            continue;
        }
        if (!options_ended && word.size() > 1 && word[0] == '-') {
            if (word == "--help" || word == "-h") {
                Request help;
                help.kind = Request::Kind::help;
                return help;
            }
            if (word == "--version") {
                Request version;
                version.kind = Request::Kind::version;
                return version;
            }
            if (word == "--all") {
                request.every_diagnostic = true;
                continue;
            }
            return usage_error("unknown option ", words[i]);
        }
        if (name_count == 2) return usage_error("too many file names, from ", words[i]);
        names[name_count++] = words[i];
    }
    if (name_count == 0) return usage_error("no SOURCE given");
    // Standard input can be read for one of the two files only.
    if (name_count == 2 && std::string_view(names[0]) == "-" && std::string_view(names[1]) == "-")
        return usage_error("SOURCE and RADIX2FILE cannot both be standard input");
    request.kind = Request::Kind::check;
    request.source = names[0];
    request.radix2 = names[1];
    return request;
}

}  // namespace tapsplit::check
