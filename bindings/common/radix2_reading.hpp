// Reading a radix-2 coefficient file back into numbers: each line in the form
// tapsplit writes it, the number's text read correctly rounded, the infinity
// text as an infinity.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/limits.hpp"

namespace tapsplit::frontend {

// Why the bytes are not a radix-2 file: the line, counted from 1 (0 for the
// file as a whole), and what is wrong with it.
struct Radix2Fault {
    std::size_t line = 0;
    std::string reason;
};

// The largest radix-2 file: three sections of half the most taps the
// converter takes, each line a sign, the number, a space and CR LF. A reader
// needs no byte past it to find the first fault of a longer file.
inline constexpr std::size_t most_radix2_lines = 3 * (static_cast<std::size_t>(max_taps) / 2);
inline constexpr std::size_t longest_radix2_line = 20;  // "-1.230000000e-002", a space, CR LF
inline constexpr std::size_t most_radix2_bytes = most_radix2_lines * longest_radix2_line;

// Every line's value, in the file's order: the three sections one after the
// other, a third of the values each. A line is a number as tapsplit writes it
// ("-1.230000000e-002" or "1.#INF00000e+000"), one space and a line end, CR LF
// or LF; the last line may lack its line end. False, with the first fault,
// for any other line, for a line past the largest file's last, for no line at
// all and for a count of lines that is not a multiple of three. Only the first
// most_radix2_bytes + 1 bytes of a file need be given.
bool read_radix2(std::string_view bytes, std::vector<double>& values, Radix2Fault& fault);

}  // namespace tapsplit::frontend
