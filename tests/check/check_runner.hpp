// Runs tapsplit-check from outside, as a user would, and spells expected
// output with the console's own line ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "process_runner.hpp"

namespace tapsplit::testing {

inline ProcessResult run_check(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                               const std::string* input = nullptr) {
    return run_binary(TAPSPLIT_CHECK_BINARY, arguments, folder, input);
}

// `text` with each line feed as the platform writes it on its console.
inline std::string native(const std::string& text) {
#ifdef _WIN32
    std::string crlf;
    for (const char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
#else
    return text;
#endif
}

inline std::string fixture(const std::string& name) {
    return read_file(std::filesystem::path(TAPSPLIT_CHECK_FIXTURES) / name);
}

inline std::string example(const std::string& name) {
    return read_file(std::filesystem::path(TAPSPLIT_EXAMPLES) / name);
}

}  // namespace tapsplit::testing
