// Eight digit characters at a time: the runs of digits in a number buffer and
// their values, and the characters of an eight-digit value, found with
// word-wide integer operations instead of one branch per character.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tapsplit {

// Eight '0' characters as a word: xored with eight characters (or taken off
// eight digits), it leaves each digit's value in its byte, and every byte
// that held no digit above 9.
inline constexpr std::uint64_t eight_zero_characters = 0x3030303030303030;

// The eight characters at `p` as a word, the first in the lowest byte.
inline std::uint64_t load_eight(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// Stores the eight characters of `word` at `p`, the lowest byte first.
inline void store_eight(char* p, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    std::memcpy(p, &word, sizeof word);
}

// How many of the eight characters, from the first, are digits.
inline int leading_digit_count(std::uint64_t word) {
    const std::uint64_t values = word ^ eight_zero_characters;
    // A byte's top bit ends up set unless it held a digit. A carry can cross
    // into the next byte only out of a byte that is no digit, so the first
    // flagged byte is always the first non-digit.
    const std::uint64_t flags = ((values + 0x7676767676767676) | values) & 0x8080808080808080;
    return flags == 0 ? 8 : std::countr_zero(flags) >> 3;
}

// How many of the `left` characters at `p`, from the first, are digits,
// where `before` more can be read before `p`: eight at a time while eight
// are there, and the last few from the eight that end where the characters
// end, those before them shifted out. Only a text of fewer than eight
// characters in all is read one at a time. Nothing past `p + left` is read.
[[gnu::always_inline]] inline std::size_t digit_run(const char* p, std::size_t left, std::size_t before) {
    std::size_t n = 0;
    while (left - n >= 8) {
        const auto digits = static_cast<std::size_t>(leading_digit_count(load_eight(p + n)));
        n += digits;
        if (digits < 8) return n;
    }
    const std::size_t rest = left - n;
    if (rest == 0) return n;
    if (before + left < 8) {
        while (n < left && static_cast<unsigned char>(p[n] - '0') < 10) ++n;
        return n;
    }
    // The zero bytes shifted in are no digits: the count stops within the rest.
    const std::uint64_t last = load_eight(p + left - 8) >> (8 * (8 - rest));
    return n + static_cast<std::size_t>(leading_digit_count(last));
}

// How many of the eight characters, from the first, are the digit 0.
inline int leading_zero_digit_count(std::uint64_t word) {
    const std::uint64_t values = word ^ eight_zero_characters;
    return values == 0 ? 8 : std::countr_zero(values) >> 3;
}

// The value of eight digit values (0 to 9), one per byte, the first the most
// significant.
inline std::uint64_t value_of_digit_bytes(std::uint64_t v) {
    v = v * 10 + (v >> 8);  // pairs of digits in bytes 0, 2, 4 and 6
    v = (((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
         (((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
        32;
    return static_cast<std::uint32_t>(v);
}

// The value of the first `count` (1 to 8) of the eight digit characters: the
// others are pushed out, and zeros pushed in take the leading places.
inline std::uint64_t value_of_first_digits(std::uint64_t word, int count) {
    return value_of_digit_bytes((word ^ eight_zero_characters) << (8 * (8 - count)));
}

// The same for a `count` from 0 to 8, without a branch on it: a run's last
// word holds from none to seven of its digits, as good as at random. The 64
// places to push out for none are pushed in two steps, as no shift takes 64.
inline std::uint64_t value_of_leading_digits(std::uint64_t word, int count) {
    const unsigned dropped = 8 * static_cast<unsigned>(8 - count);
    return value_of_digit_bytes(((word ^ eight_zero_characters) << (dropped / 2)) << (dropped - dropped / 2));
}

// The eight digit characters of `n` (below 10^8, with its leading zeros), the
// first in the lowest byte. The halves of four digits, the pairs and the single
// digits are each split in one step, every part in a lane of its own: a lane's
// quotient by 100 (by 10) is its product with 10486 / 2^20 (103 / 2^10), exact
// below 10^4 (10^2), and no lane's product reaches the lane above it.
inline std::uint64_t eight_digit_characters(std::uint32_t n) {
    const std::uint64_t halves = (n / 10000) | (std::uint64_t{n % 10000} << 32);
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007F;
    const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
    return (tens | ((pairs - tens * 10) << 8)) + eight_zero_characters;
}

}  // namespace tapsplit
