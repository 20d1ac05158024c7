// The bytes end-to-end tests are made of: the four-tap example, a line
// repeater for long inputs, and the radix-2 lines the converter must write.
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

inline std::string repeated_lines(const std::string& line, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += line;
    return bytes;
}

// The four-tap example: even taps, odd taps, then the two pair sums.
inline const std::string four_tap_example = "0.5\n-0.25\n0.001\n2\n";
inline const std::vector<std::string> four_tap_example_lines = {"5.000000000e-001",  "1.000000000e-003",
                                                                "-2.500000000e-001", "2.000000000e+000",
                                                                "2.500000000e-001",  "2.001000000e+000"};

}  // namespace tapsplit::testing
