#include "check/precision.hpp"

#include "numtext/digit_chunks.hpp"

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

// The digits from `i` on, to the first character that is not one.
std::size_t digits_end(std::string_view number, std::size_t i) {
    while (i < number.size() && is_digit(number[i])) ++i;
    return i;
}

// The same for a run that is often long, a fraction's, by words: the
// number's characters before it can be read too.
std::size_t long_digits_end(std::string_view number, std::size_t i) {
    return i + digit_run(number.data() + i, number.size() - i, i);
}

std::size_t zeros_end(std::string_view number, std::size_t i, std::size_t end) {
    while (i < end && number[i] == '0') ++i;
    return i;
}

}  // namespace

void PrecisionTally::observe(std::string_view number, std::uint64_t line) {
    ++coefficients_;
    // Once one coefficient has its full digits, nothing else can make a warning.
    if (longest_ >= full_digits) return;
    // Once not every number is exact in binary, one whose characters after
    // its sign and a leading "0." are no more than the longest count so far
    // cannot add to it: most numbers of a file written with few digits.
    if (!every_one_exact_) {
        std::size_t after = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
        if (number.size() - after >= 2 && number[after] == '0' && number[after + 1] == '.') after += 2;
        if (number.size() - after <= static_cast<std::size_t>(longest_)) return;
    }
    // Significant digits as written: from the first that is not 0 to the
    // last, trailing zeros included, exponent excluded. The number is read
    // run by run: its whole digits, its point, its fraction's digits.
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    const std::size_t whole = i;
    const std::size_t whole_end = digits_end(number, whole);
    std::size_t fraction = whole_end;
    std::size_t fraction_end = whole_end;
    if (whole_end < number.size() && number[whole_end] == '.') {
        fraction = whole_end + 1;
        fraction_end = long_digits_end(number, fraction);
    }
    const std::size_t first_whole = zeros_end(number, whole, whole_end);
    const std::size_t first =
        first_whole < whole_end ? first_whole : zeros_end(number, fraction, fraction_end);
    const std::size_t significant_count =
        first < whole_end ? (whole_end - first) + (fraction_end - fraction) : fraction_end - first;
    // A number is at most a piece long: a few hundred characters.
    const auto significant = static_cast<int>(significant_count);
    if (significant > longest_) {
        longest_ = significant;
        longest_line_ = line;
    }
    // Whether each is exact in binary matters only while every one so far is.
    if (!every_one_exact_ || significant >= full_digits) return;
    // The number's digits as an integer: fewer than full_digits count.
    std::uint64_t digits = 0;
    for (std::size_t k = first; k < fraction_end; ++k) {
        if (k != whole_end) digits = digits * 10 + static_cast<std::uint64_t>(number[k] - '0');
    }
    const auto places = static_cast<std::int64_t>(fraction_end - fraction);
    std::int64_t exponent = 0;
    i = fraction_end;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
        for (; i < number.size() && is_digit(number[i]) && exponent < 100000; ++i)
            exponent = exponent * 10 + (number[i] - '0');
        if (negative) exponent = -exponent;
    }
    if (!exact_in_binary(digits, exponent - places)) every_one_exact_ = false;
}

}  // namespace tapsplit::check
