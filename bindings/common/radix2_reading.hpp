// Reading a radix-2 coefficient file back into numbers: each line in the form
// tapsplit writes it, the number's text read correctly rounded, the infinity
// text as an infinity.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tapsplit::frontend {

// Why the bytes are not a radix-2 file: the line, counted from 1 (0 for the
// file as a whole), and what is wrong with it.
struct Radix2Fault {
    std::size_t line = 0;
    std::string reason;
};

// Every line's value, in the file's order: the three sections one after the
// other, a third of the values each. A line is a number as tapsplit writes it
// ("-1.230000000e-002" or "1.#INF00000e+000"), one space and a line end, CR LF
// or LF; the last line may lack its line end. False, with the first fault,
// for any other line, for no line at all and for a count of lines that is not
// a multiple of three.
bool read_radix2(std::string_view bytes, std::vector<double>& values, Radix2Fault& fault);

}  // namespace tapsplit::frontend
