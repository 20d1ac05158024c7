// The text styles coefficient files are written in, as seeded random number
// texts: what printf's common forms give, integers, long digit strings and
// exponents far beyond the range, for the tests that compare two readers.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

#include "test_support.hpp"

namespace tapsplit::testing {

inline std::string printed(const char* form, double x) {
    char text[400];
    std::snprintf(text, sizeof text, form, x);
    return text;
}

inline double random_finite(std::mt19937_64& rng) {
    for (;;) {
        const double x = from_bits(rng());
        if (std::isfinite(x)) return x;
    }
}

// A double of magnitude about 10^-12 to 10^20, where "%.8f" keeps from none to
// all of its digits.
inline double random_moderate(std::mt19937_64& rng) {
    const std::uint64_t field = 1023 - 40 + rng() % 107;
    return from_bits((rng() & 0x800FFFFFFFFFFFFF) | (field << 52));
}

inline std::string random_digits(std::mt19937_64& rng, std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + rng() % 10);
    return digits;
}

inline std::string random_sign(std::mt19937_64& rng) {
    const std::uint64_t r = rng() % 4;
    return r == 0 ? "-" : r == 1 ? "+" : "";
}

inline std::string integer_text(std::mt19937_64& rng) {
    const std::string zeros(rng() % 4 == 0 ? rng() % 5 : 0, '0');
    return random_sign(rng) + zeros + std::to_string(1 + rng() % 9) + random_digits(rng, rng() % 20);
}

// From 19 to 80 digits with the point anywhere, after up to 40 leading zeros:
// digits beyond the 18th are dropped, and beyond the 64th character not stored.
inline std::string long_digits_text(std::mt19937_64& rng) {
    std::string digits = std::string(rng() % 41, '0') + random_digits(rng, 19 + rng() % 62);
    if (rng() % 4 != 0) digits.insert(rng() % (digits.size() + 1), 1, '.');
    if (rng() % 3 == 0) digits += "e" + std::to_string(static_cast<int>(rng() % 81) - 40);
    return random_sign(rng) + digits;
}

// Mantissas of 1 to 19 digits with exponents from -400 to 400, in the letter,
// sign and zero-padding forms the syntax allows.
inline std::string exponent_text(std::mt19937_64& rng) {
    std::string mantissa = random_digits(rng, 1 + rng() % 19);
    if (rng() % 2 == 0) mantissa.insert(rng() % (mantissa.size() + 1), 1, '.');
    if (mantissa == ".") mantissa = "5";
    const int exponent = static_cast<int>(rng() % 801) - 400;
    const std::string letter = rng() % 2 == 0 ? "e" : "E";
    const std::string sign = exponent < 0 ? "-" : rng() % 2 == 0 ? "+" : "";
    const std::string zeros(rng() % 3, '0');
    return random_sign(rng) + mantissa + letter + sign + zeros + std::to_string(std::abs(exponent));
}

struct TextStyle {
    const char* name;
    std::string (*text)(std::mt19937_64&);
};

inline std::string seventeen_significant_text(std::mt19937_64& rng) {
    return printed("%.17g", random_finite(rng));
}
inline std::string eight_decimals_text(std::mt19937_64& rng) { return printed("%.8f", random_moderate(rng)); }
inline std::string short_general_text(std::mt19937_64& rng) { return printed("%g", random_finite(rng)); }
inline std::string sixteen_after_point_text(std::mt19937_64& rng) {
    return printed("%.16e", random_finite(rng));
}

inline std::string eighteen_after_point_text(std::mt19937_64& rng) {
    return printed("%.18e", random_finite(rng));
}

inline const TextStyle text_styles[] = {
    {"seventeen_significant", seventeen_significant_text},
    {"eight_decimals", eight_decimals_text},
    {"short_general", short_general_text},
    {"sixteen_after_point", sixteen_after_point_text},
    {"eighteen_after_point", eighteen_after_point_text},
    {"integers", integer_text},
    {"long_digit_strings", long_digits_text},
    {"exponents_to_400", exponent_text},
};

inline void PrintTo(const TextStyle& style, std::ostream* out) { *out << style.name; }

}  // namespace tapsplit::testing
