// Helpers shared by the number-text tests.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "numtext/numtext.hpp"

namespace tapsplit::testing {

inline std::uint64_t bits_of(double x) { return std::bit_cast<std::uint64_t>(x); }
inline double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

// The value of a line piece's text, scanned as the writing passes scan it.
inline double value_of_text(const std::string& text) {
    NumberBuffer number;
    scan_coefficient(text.c_str(), number);
    return coefficient_value(number);
}

inline std::string formatted(double x) {
    char out[max_coefficient_text];
    return std::string(out, format_coefficient(x, out));
}

// Both zeros stand for the same coefficient.
inline bool same_coefficient(double a, double b) {
    return bits_of(a) == bits_of(b) || (bits_of(a) << 1 == 0 && bits_of(b) << 1 == 0);
}

}  // namespace tapsplit::testing
