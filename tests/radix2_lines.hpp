// The bytes of a radix-2 coefficient file built from the texts of its lines.
#pragma once

#include <string>
#include <vector>

namespace tapsplit::testing {

// Each text, a space and CR LF, as the converter writes every line.
inline std::string radix2_lines(const std::vector<std::string>& texts) {
    std::string bytes;
    for (const std::string& text : texts) bytes += text + " \r\n";
    return bytes;
}

}  // namespace tapsplit::testing
