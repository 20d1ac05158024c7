// Helpers shared by the number-text tests.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <tapsplit/numtext.hpp>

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

// How many values a property test checks: `count` natively, a part of it where
// TAPSPLIT_PROPERTY_SCALE (a factor from 0 to 1) says so, for the legs that run
// under sanitizers or emulators. Never fewer than one.
inline long scaled_count(long count) {
    const char* setting = std::getenv("TAPSPLIT_PROPERTY_SCALE");
    if (setting == nullptr || *setting == '\0') return count;
    const double factor = std::strtod(setting, nullptr);
    if (!(factor > 0) || factor >= 1) return count;
    const long scaled = static_cast<long>(static_cast<double>(count) * factor);
    return scaled > 0 ? scaled : 1;
}

}  // namespace tapsplit::testing
