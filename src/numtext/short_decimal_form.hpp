// The decimal form of a short plain number, read straight from its characters
// eight at a time: one reader for a number where its piece lies and for a
// number buffer, each bounded by where its text ends.
//
// What it takes. At most 19 significant digits (their value fits one word),
// fewer than eight leading zeros in either part unless that part is that short,
// and fewer than eight exponent digits; anything else is left to the scan and
// the reference reader. Such a number is never cut by the 64 stored
// characters (see longest_short_number), so reading it where it lies is
// reading the buffer the scan would store.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <tapsplit/numtext.hpp>
#include "numtext/bounded_text.hpp"
#include "numtext/digit_chunks.hpp"
#include "numtext/reference.hpp"
#include "numtext/small_powers_of_ten.hpp"

namespace tapsplit {
namespace short_form {

// All digits of a run, leading zeros too, are summed in one word: exact while
// the digits from the first that is not zero number this many or fewer.
inline constexpr int digits_in_a_word = 19;
// A run of digits longer than this many words cannot be short enough.
inline constexpr int longest_run_words = 4;
// Fewer than eight leading zeros in a part, or a part of at most eight zeros,
// so at most 8 + 7 leading zeros before a digit that is not zero, then at most
// 19 significant digits; a minus, the point, the letter, the exponent's minus
// and at most seven exponent digits.
inline constexpr int longest_short_number = 8 + 7 + digits_in_a_word + 4 + 7;
static_assert(longest_short_number <= static_cast<int>(NumberBuffer::capacity),
              "a short number is never cut by the stored characters' limit");

// One run of digits: how many, the first word read (for its leading zeros)
// and the character after the run, a zero byte past the text's end.
struct Run {
    std::uint64_t first_word = 0;
    int length = 0;
    char next = '\0';
};

// Reads the run of digits at p and appends their value to `digits`, which
// wraps past 19 digits (the caller sees that from the counts). False for a run
// too long to be short.
[[gnu::always_inline]] inline bool read_run(const BoundedText& text, const char* p, std::uint64_t& digits,
                                            Run& run) {
    std::uint64_t word = text.eight_at(p);
    run.first_word = word;
    int count = leading_digit_count(word);
    // Most runs end within their first word, and many are one digit long, as
    // the whole part of a coefficient is.
    if (count < 8) {
        if (count == 1) {
            digits = digits * 10 + (word & 0x0F);
        } else if (count > 0) {
            digits = digits * ten_to_the(count) + value_of_first_digits(word, count);
        }
        run.length = count;
        run.next = static_cast<char>((word >> (8 * static_cast<unsigned>(count))) & 0xFF);
        return true;
    }
    for (int words = 1;; ++words) {
        digits = digits * ten_to_the(8) + value_of_digit_bytes(word ^ eight_zero_characters);
        run.length += 8;
        if (words == longest_run_words) return false;
        word = text.eight_at(p + run.length);
        count = leading_digit_count(word);
        if (count < 8) {
            digits = digits * ten_to_the(count) + value_of_leading_digits(word, count);
            run.length += count;
            run.next = static_cast<char>((word >> (8 * static_cast<unsigned>(count))) & 0xFF);
            return true;
        }
    }
}

// How many of the `length` digits at the start of `word` are zeros; 8 for a
// run of eight zeros or more that goes on past the word, which is not counted.
inline int leading_zeros_within(std::uint64_t word, int length) {
    const int zeros = leading_zero_digit_count(word);
    return zeros < length ? zeros : length;
}

// The held form of the `significant` digits in `digits` (at most nineteen),
// where the decimal point stands `point` digits after the first significant
// one: the first eighteen significant digits, a nineteenth dropped.
[[gnu::always_inline]] inline DecimalForm held_short_form(std::uint64_t digits, int significant, int point,
                                                          bool negative) {
    if (significant == 0) return {0, 0, negative};
    const std::uint64_t significand = significant > max_significant_digits
                                          ? digits / 10
                                          : digits * ten_to_the(max_significant_digits - significant);
    return {significand, held_decimal_form_exponent(point - max_significant_digits), negative};
}

// Whether a plus sign is a sign: in a piece it is; in a number buffer, where
// the scan never stores one, it is no part of the number.
enum class PlusSigns { taken, refused };

// The commonest shape of a coefficient, one digit before the point ("0.123",
// "-2.5e-03"), read from words at fixed places after the point: no word's
// place waits on how many digits the one before it held. It needs
// `one_digit_reach` characters after the sign in the text: the point, 19
// digits, the exponent's letter and sign and a word of its digits. It takes
// up to 19 digits after the point, 18 after a digit other than 0, so that all
// of them fit one word; false for a longer fraction or an exponent of eight
// digits or more, which the runs then read.
inline constexpr std::ptrdiff_t one_digit_reach = 32;

template <PlusSigns plus_signs>
[[gnu::always_inline]] inline bool read_one_digit_and_point(const char*& p, bool negative,
                                                            DecimalForm& decimal) {
    const auto first = static_cast<std::uint64_t>(p[0] - '0');
    const std::uint64_t w1 = load_eight(p + 2);
    // A word's digits belong to the fraction only where the words before it
    // are all digits. How many words the fraction fills is the same from one
    // line of a file to the next, so the words past it are not read at all.
    const int c1 = leading_digit_count(w1);
    int fraction = c1;
    std::uint64_t all = 0;
    int leading_zeros = 0;
    if (c1 < 8) {
        all = first * ten_to_the(c1) + value_of_leading_digits(w1, c1);
        if (first == 0) leading_zeros = 1 + std::min(leading_zero_digit_count(w1), c1);
    } else {
        const std::uint64_t w2 = load_eight(p + 10);
        const int c2 = leading_digit_count(w2);
        const std::uint64_t w1_value = value_of_digit_bytes(w1 ^ eight_zero_characters);
        int z = 0;
        if (first == 0) z = 1 + leading_zero_digit_count(w1);
        if (c2 == 0) {
            // Exactly eight digits after the point, as "%.8f" writes them.
            all = first * ten_to_the(8) + w1_value;
        } else if (c2 < 8) {
            fraction += c2;
            all = (first * ten_to_the(8) + w1_value) * ten_to_the(c2) + value_of_leading_digits(w2, c2);
            if (z == 9) z += std::min(leading_zero_digit_count(w2), c2);
        } else {
            const std::uint64_t w3 = load_eight(p + 18);
            const int c3 = leading_digit_count(w3);
            fraction += 8 + c3;
            if (fraction > (first == 0 ? 19 : 18)) return false;
            all = ((first * ten_to_the(8) + w1_value) * ten_to_the(8) +
                   value_of_digit_bytes(w2 ^ eight_zero_characters)) *
                      ten_to_the(c3) +
                  value_of_leading_digits(w3, c3);
            if (z == 9) {
                z += leading_zero_digit_count(w2);
                if (z == 17) z += std::min(leading_zero_digit_count(w3), c3);
            }
        }
        leading_zeros = z;
    }

    int exponent = 0;
    int after = 2 + fraction;
    const char letter = p[after];
    if (letter == 'e' || letter == 'E') {
        ++after;
        const char exponent_sign = p[after];
        const bool exponent_negative = exponent_sign == '-';
        after += static_cast<int>(exponent_negative) |
                 static_cast<int>(plus_signs == PlusSigns::taken && exponent_sign == '+');
        const std::uint64_t word = load_eight(p + after);
        const int count = leading_digit_count(word);
        if (count > 7) return false;
        exponent = static_cast<int>(value_of_leading_digits(word, count));
        if (exponent_negative) exponent = -exponent;
        after += count;
    }

    const int significant = 1 + fraction - leading_zeros;
    p += after;
    decimal = held_short_form(all, significant, exponent + 1 - leading_zeros, negative);
    return true;
}

// The commonest shape alone, without the runs: a sign or none, one digit and
// the point, with the reach in the text. Null where the number has another
// shape or reaches too far, and the reader below then takes it.
template <PlusSigns plus_signs>
[[gnu::always_inline]] inline const char* read_one_digit_form(const char* p, const char* end,
                                                              DecimalForm& decimal) {
    const char sign = *p;
    const bool negative = sign == '-';
    p += static_cast<int>(negative) | static_cast<int>(plus_signs == PlusSigns::taken && sign == '+');
    if (end - p >= one_digit_reach && static_cast<unsigned char>(p[0] - '0') < 10 && p[1] == '.' &&
        read_one_digit_and_point<plus_signs>(p, negative, decimal)) {
        return p;
    }
    return nullptr;
}

}  // namespace short_form

// Reads the short number at p (its sign, if any, first) into `decimal`, the
// first 18 significant digits and the exponent exactly as read_decimal_form
// forms them; returns the character after the number. Null for a number that
// is not short, and for a text that holds no digit there.
template <short_form::PlusSigns plus_signs>
[[gnu::always_inline]] inline const char* read_short_decimal_form(const char* p, const char* end,
                                                                  DecimalForm& decimal) {
    using namespace short_form;
    const BoundedText text{p, end};
    const char sign = p != end ? *p : '\0';
    const bool negative = sign == '-';
    // Signs come in any order in a file: a step over one is no branch to guess.
    p += static_cast<int>(negative) | static_cast<int>(plus_signs == PlusSigns::taken && sign == '+');
    if (end - p >= one_digit_reach && static_cast<unsigned char>(p[0] - '0') < 10 && p[1] == '.' &&
        read_one_digit_and_point<plus_signs>(p, negative, decimal)) {
        return p;
    }

    std::uint64_t digits = 0;
    Run whole;
    if (!read_run(text, p, digits, whole)) return nullptr;
    p += whole.length;
    int leading_zeros = leading_zeros_within(whole.first_word, whole.length);
    if (leading_zeros == 8 && whole.length > 8) return nullptr;
    Run fraction;
    fraction.next = whole.next;
    if (whole.next == '.') {
        ++p;
        if (!read_run(text, p, digits, fraction)) return nullptr;
        p += fraction.length;
        if (leading_zeros == whole.length) {
            const int zeros = leading_zeros_within(fraction.first_word, fraction.length);
            if (zeros == 8 && fraction.length > 8) return nullptr;
            leading_zeros += zeros;
        }
    }
    if (whole.length + fraction.length == 0) return nullptr;

    int exponent = 0;
    if (fraction.next == 'e' || fraction.next == 'E') {
        ++p;
        const char exponent_sign = p != end ? *p : '\0';
        const bool exponent_negative = exponent_sign == '-';
        if (exponent_negative || (plus_signs == PlusSigns::taken && exponent_sign == '+')) ++p;
        const std::uint64_t word = text.eight_at(p);
        const int count = leading_digit_count(word);
        if (count == 8) return nullptr;
        if (count > 0) exponent = static_cast<int>(value_of_first_digits(word, count));
        if (exponent_negative) exponent = -exponent;
        p += count;
    }

    const int significant = whole.length + fraction.length - leading_zeros;
    if (significant > digits_in_a_word) return nullptr;  // the digits' word has wrapped
    decimal = held_short_form(digits, significant, exponent + whole.length - leading_zeros, negative);
    return p;
}

}  // namespace tapsplit
