#include "check/precision.hpp"

namespace tapsplit::check {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal of `digits` (below 10^9) times ten to `exponent` has a finite
// binary form when the powers of five of 10^-exponent divide its digits.
bool exact_in_binary(std::uint64_t digits, std::int64_t exponent) {
    if (digits == 0 || exponent >= 0) return true;
    for (; exponent < 0; ++exponent) {
        if (digits % 5 != 0) return false;
        digits /= 5;
    }
    return true;
}

}  // namespace

void PrecisionTally::observe(std::string_view number, std::uint64_t line) {
    ++coefficients_;
    // Once one coefficient has its full digits, nothing else can make a warning.
    if (longest_ >= full_digits) return;
    // Significant digits as written: from the first that is not 0 to the
    // last, trailing zeros included, exponent excluded.
    int significant = 0;
    std::uint64_t digits = 0;  // the number's digits as an integer, while they are few
    std::int64_t places = 0;  // digits after the point
    bool after_point = false;
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    for (; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.') {
            after_point = true;
            continue;
        }
        if (!is_digit(c)) break;
        if (significant != 0 || c != '0') ++significant;
        if (significant <= full_digits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (after_point) ++places;
    }
    std::int64_t exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
        for (; i < number.size() && is_digit(number[i]) && exponent < 100000; ++i)
            exponent = exponent * 10 + (number[i] - '0');
        if (negative) exponent = -exponent;
    }
    if (significant > longest_) {
        longest_ = significant;
        longest_line_ = line;
    }
    if (significant < full_digits && !exact_in_binary(digits, exponent - places)) every_one_exact_ = false;
}

}  // namespace tapsplit::check
