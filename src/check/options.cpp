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

// A column number as the user counts: 1, 2, 3, ... and no more than a line
// can hold.
bool column_number(std::string_view word, unsigned& column) {
    if (word.empty() || word.size() > 5 || word[0] == '0') return false;
    column = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') return false;
        column = column * 10 + static_cast<unsigned>(c - '0');
    }
    return true;
}

// The value after --fix, --output or --column, into `request`; what is
// wrong with it, or null.
const char* take_value(std::string_view option, const char* value, Request& request) {
    if (option == "--column") {
        if (column_number(value, request.column)) return nullptr;
        request.word = value;
        return "--column takes a column number from 1, not ";
    }
    const bool fix = option == "--fix";
    // Standard output carries the diagnostics.
    if (std::string_view(value) == "-")
        return fix ? "--fix FIXED cannot be -: standard output carries the diagnostics"
                   : "--output DEST cannot be -: standard output carries the diagnostics";
    (fix ? request.fixed : request.output) = value;
    return nullptr;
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
            if (word != "--fix" && word != "--output" && word != "--column")
                return usage_error("unknown option ", words[i]);
            if (i + 1 == word_count) return usage_error("a value is missing after ", words[i]);
            if (const char* problem = take_value(word, words[++i], request))
                return usage_error(problem, request.word);
            continue;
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
    if (request.column != 0 && request.fixed == nullptr) return usage_error("--column needs --fix FIXED");
    request.kind = Request::Kind::check;
    request.source = names[0];
    request.radix2 = names[1];
    return request;
}

}  // namespace tapsplit::check
