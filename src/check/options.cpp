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

// The value of the option in words[i]: after its '=', or the next word,
// which is then taken. Null when there is none.
const char* option_value(std::size_t word_count, const char* const* words, std::size_t& i) {
    const std::string_view word(words[i]);
    const std::size_t equals = word.find('=');
    if (equals != std::string_view::npos) return words[i] + equals + 1;
    if (i + 1 == word_count) return nullptr;
    return words[++i];
}

// A whole number from 2 to the most --points takes; 0 for anything else.
std::size_t points_from(std::string_view text) {
    std::size_t points = 0;
    if (text.empty() || text.size() > 6) return 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        points = points * 10 + static_cast<std::size_t>(c - '0');
    }
    return points >= 2 && points <= max_response_points ? points : 0;
}

bool takes_value(std::string_view option) {
    return option == "--response" || option == "--plot" || option == "--points";
}

// Takes the value of `option`, words[i], into `request`; false with the
// usage error in `request` instead.
bool take_value(std::string_view option, std::size_t word_count, const char* const* words, std::size_t& i,
                Request& request) {
    const char* const option_word = words[i];
    const char* const value = option_value(word_count, words, i);
    if (value == nullptr || *value == '\0') {
        request = usage_error("a value must follow ", option_word);
        return false;
    }
    if (option == "--points") {
        request.points = points_from(value);
        if (request.points != 0) return true;
        request = usage_error("--points takes a whole number from 2 to 65536, not ", value);
        return false;
    }
    if (std::string_view(value) == "-") {
        request = usage_error("a file name, not standard output (-), must follow ", option_word);
        return false;
    }
    (option == "--response" ? request.table : request.plot) = value;
    return true;
}

}  // namespace

Request parse_command_line(std::size_t word_count, const char* const* words) {
    const char* names[2] = {};
    std::size_t name_count = 0;
    bool options_ended = false;
    Request request;  // gathers the options' values on the way
    for (std::size_t i = 1; i < word_count; ++i) {
        const std::string_view word(words[i]);
        if (!options_ended && word == "--") {
            options_ended = true;
            continue;
        }
        if (!options_ended && word.size() > 1 && word[0] == '-') {
            const std::string_view option = word.substr(0, word.find('='));
            if (takes_value(option)) {
                if (!take_value(option, word_count, words, i, request)) return request;
                continue;
            }
            Request alone;
            if (word == "--help" || word == "-h") {
                alone.kind = Request::Kind::help;
            } else if (word == "--version") {
                alone.kind = Request::Kind::version;
            } else {
                return usage_error("unknown option ", words[i]);
            }
            return alone;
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
    request.kind = Request::Kind::check;
    request.source = names[0];
    request.radix2 = names[1];
    return request;
}

}  // namespace tapsplit::check
