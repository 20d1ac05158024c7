// The radix-2 file's numbers as the DSP code that loads it reads them: one
// number a line, its text read correctly rounded to the nearest double (as a
// C library's strtod does), and the converter's infinity text
// 1.#INF00000e+000, with its sign, as an infinity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace tapsplit::check {

// The number on one line (its line end included or not), with blanks around
// it allowed. False when the line holds anything else, or a NaN.
bool radix2_value(const char* text, std::size_t length, double& value);

// radix2_value() on the writer's own form, -d.ddddddddde+ddd with the sign
// optional and nothing around it, where that reading is one exact step (the
// exponent within 19 of 9); false for every other text, which radix2_value()
// reads in full.
bool exact_radix2_value(const char* text, std::size_t length, double& value);

enum class Radix2Reading { read, not_a_number, wrong_count };

struct Radix2Values {
    Radix2Reading reading = Radix2Reading::read;
    std::vector<double> values;  // with read: every line's number, in file order
    std::uint64_t line = 0;  // with not_a_number: that line, counted from 1
    std::uint64_t lines = 0;  // with wrong_count: the lines read (at most one more than expected)
};

// The numbers of a file that must hold `expected` lines: `first_lines` the
// numbers of its first lines, known already (at most `expected`); then the
// bytes of the lines after them, first `read_before` (what the comparison
// read of them), then the rest read on from `file` where the comparison left
// it, no further than one line past the expected ones, or than a line too
// long to be a number.
Radix2Values read_radix2_values(std::span<const double> first_lines, const std::string& read_before,
                                std::FILE* file, std::uint64_t expected);

}  // namespace tapsplit::check
