// The value of a piece read where it lies, its text read once: a short plain
// number goes straight from its characters, eight at a time, into its decimal
// form, without being stored first; anything else (a number that the 64 stored
// characters would cut, long digit strings, a piece without a number) is
// scanned and valued as before.
//
// Why the decimal form is the stored buffer's. The scan stores every character
// it takes but a plus sign, and it cuts a number only where a 65th character
// would be stored. A number whose stored characters, counted in full, are 64 or
// fewer is therefore stored whole, and reading its text with its plus signs
// left out is reading its buffer. The form is then built from the characters
// as the fast value reader builds it from the buffer, with the same limits on
// leading zeros, significant digits and exponent digits; and those limits
// keep every number taken here far shorter than 64 stored characters (see
// longest_number_taken), so the cut never falls inside one.
#include "numtext/value_within.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "numtext/digit_chunks.hpp"
#include "numtext/fast_paths.hpp"
#include "numtext/ieee754.hpp"
#include "numtext/numtext.hpp"
#include "numtext/reference.hpp"

namespace tapsplit {
namespace {

constexpr int largest_exponent = 314;
constexpr int smallest_exponent = -346;
// All digits of a run, leading zeros too, are summed in one word: exact while
// the digits from the first that is not zero number this many or fewer.
constexpr int digits_in_a_word = 19;
// A run of digits longer than this many words cannot be short enough.
constexpr int longest_run_words = 4;
// Fewer than eight leading zeros in a part, or a part of at most eight zeros,
// so at most 8 + 7 leading zeros before a digit that is not zero, then at most
// 19 significant digits; a minus, the point, the letter, the exponent's minus
// and at most seven exponent digits.
constexpr int longest_number_taken = 8 + 7 + digits_in_a_word + 4 + 7;
static_assert(longest_number_taken <= static_cast<int>(NumberBuffer::capacity),
              "a number read in one go is never cut by the stored characters' limit");

// 10^0 to 10^19, all that fit in 64 bits.
constexpr auto small_powers_of_ten = [] {
    struct {
        std::uint64_t power[digits_in_a_word + 1];
    } t{};
    std::uint64_t p = 1;
    for (std::uint64_t& power : t.power) {
        power = p;
        p *= 10;
    }
    return t;
}();

bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The piece as the scan sees it: its text ends after `end` or at its first
// zero byte, whichever comes first. Nothing past `end` is read, since the
// piece may end where its buffer does.
struct Piece {
    const char* begin;
    const char* end;

    // The eight characters at p, zero bytes standing for those past the end.
    // Near the end the last eight characters of the piece are read and
    // shifted down, so that only a piece shorter than a word is read bytewise.
    std::uint64_t eight_at(const char* p) const {
        const std::ptrdiff_t left = end - p;
        if (left >= 8) return load_eight(p);
        if (left <= 0) return 0;
        if (end - begin >= 8) return load_eight(end - 8) >> (8 * static_cast<unsigned>(8 - left));
        std::uint64_t word = 0;
        for (const char* q = end; q != p;) word = word << 8 | static_cast<unsigned char>(*--q);
        return word;
    }
};

// One run of digits: how many, the first word read (for its leading zeros)
// and the character after the run, a zero byte past the piece's end.
struct Run {
    std::uint64_t first_word = 0;
    int length = 0;
    char next = '\0';
};

// Reads the run of digits at p, eight at a time, and appends their value to
// `digits`, which wraps past 19 digits (the caller sees that from the counts).
// False for a run too long to be worth reading here.
[[gnu::always_inline]] inline bool read_run(const Piece& piece, const char* p, std::uint64_t& digits,
                                            Run& run) {
    std::uint64_t word = piece.eight_at(p);
    run.first_word = word;
    for (int words = 1;; ++words) {
        const int count = leading_digit_count(word);
        if (count < 8) {
            if (count > 0)
                digits = digits * small_powers_of_ten.power[count] + value_of_first_digits(word, count);
            run.length += count;
            run.next = static_cast<char>((word >> (8 * static_cast<unsigned>(count))) & 0xFF);
            return true;
        }
        digits = digits * small_powers_of_ten.power[8] + value_of_digit_bytes(word ^ 0x3030303030303030);
        run.length += 8;
        if (words == longest_run_words) return false;
        word = piece.eight_at(p + run.length);
    }
}

// How many of the `length` digits at the start of `word` are zeros; 8 for a
// run of eight zeros or more that goes on past the word, which is not counted.
int leading_zeros_within(std::uint64_t word, int length) {
    const int zeros = leading_zero_digit_count(word);
    return zeros < length ? zeros : length;
}

// The exponent after its letter at p. False for eight digits or more.
[[gnu::always_inline]] inline bool read_exponent(const Piece& piece, const char* p, int& exponent) {
    const char sign = p != piece.end ? *p : '\0';
    const bool negative = sign == '-';
    if (negative || sign == '+') ++p;
    const std::uint64_t word = piece.eight_at(p);
    const int count = leading_digit_count(word);
    if (count == 8) return false;
    exponent = count > 0 ? static_cast<int>(value_of_first_digits(word, count)) : 0;
    if (negative) exponent = -exponent;
    return true;
}

[[gnu::always_inline]] inline bool read_in_one_go(const char* text, std::size_t length,
                                                  DecimalForm& decimal) {
    const Piece piece{text, text + length};
    const char* p = text;
    while (p != piece.end && is_white_space(*p)) ++p;
    if (p == piece.end) return false;
    const bool negative = *p == '-';
    if (negative || *p == '+') ++p;

    std::uint64_t digits = 0;
    Run whole;
    if (!read_run(piece, p, digits, whole)) return false;
    p += whole.length;
    int leading_zeros = leading_zeros_within(whole.first_word, whole.length);
    if (leading_zeros == 8 && whole.length > 8) return false;
    Run fraction;
    fraction.next = whole.next;
    if (whole.next == '.') {
        ++p;
        if (!read_run(piece, p, digits, fraction)) return false;
        p += fraction.length;
        if (leading_zeros == whole.length) {
            const int zeros = leading_zeros_within(fraction.first_word, fraction.length);
            if (zeros == 8 && fraction.length > 8) return false;
            leading_zeros += zeros;
        }
    }
    if (whole.length + fraction.length == 0) return false;  // no number here: the scan says what it is

    int exponent = 0;
    if ((fraction.next == 'e' || fraction.next == 'E') && !read_exponent(piece, p + 1, exponent))
        return false;

    const int significant = whole.length + fraction.length - leading_zeros;
    if (significant > digits_in_a_word) return false;  // the digits' word has wrapped
    if (significant == 0) {
        decimal = {0, 0, negative};
        return true;
    }
    // The first eighteen significant digits; a nineteenth is dropped.
    const std::uint64_t significand =
        significant > max_significant_digits
            ? digits / 10
            : digits * small_powers_of_ten.power[max_significant_digits - significant];
    int decimal_exponent = exponent + whole.length - leading_zeros - max_significant_digits;
    if (decimal_exponent > largest_exponent) decimal_exponent = largest_exponent;
    if (decimal_exponent < smallest_exponent) decimal_exponent = smallest_exponent;
    decimal = {significand, decimal_exponent, negative};
    return true;
}

}  // namespace

bool read_decimal_form_within(const char* text, std::size_t length, DecimalForm& decimal) {
    return read_in_one_go(text, length, decimal);
}

bool coefficient_value_within(const char* text, std::size_t length, double& value) {
    DecimalForm decimal{};
    if (read_in_one_go(text, length, decimal)) {
        if (decimal.significand == 0) {
            value = std::bit_cast<double>(static_cast<std::uint64_t>(decimal.negative) << ieee754::sign_bit);
        } else if (!fast_value(decimal, value)) {
            value = value_by_products(decimal);
        }
        return true;
    }
    NumberBuffer number;
    if (scan_coefficient_within(text, length, number) != number_found) return false;
    value = coefficient_value(number);
    return true;
}

}  // namespace tapsplit
