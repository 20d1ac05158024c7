// The common field of a line, a whole plain number, read in one go. It is
// inlined wherever a field starts, in the line scanner as in the field's own
// reading: a call, or the link-time choice of where to make none, would cost
// a good part of what it saves on every field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "check/number_field.hpp"
#include "numtext/digit_chunks.hpp"

namespace tapsplit::check {
namespace plain_number {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Copies `count` characters, a few dozen at most, eight at a time, which a
// string move or a call would cost more than on every number: up to 24, the
// length of nearly every number, in two or three words that overlap, all
// loaded before any is stored.
inline void copy_short(char* to, const char* from, std::size_t count) {
    if (count < 8) {
        for (std::size_t k = 0; k < count; ++k) to[k] = from[k];
        return;
    }
    const std::size_t last = count - 8;
    char first[8];
    char middle[8];
    char end[8];
    std::memcpy(first, from, 8);
    std::memcpy(end, from + last, 8);
    if (count <= 16) {
        std::memcpy(to, first, 8);
        std::memcpy(to + last, end, 8);
        return;
    }
    if (count <= 24) {
        std::memcpy(middle, from + 8, 8);
        std::memcpy(to, first, 8);
        std::memcpy(to + 8, middle, 8);
        std::memcpy(to + last, end, 8);
        return;
    }
    for (std::size_t k = 0; k + 8 < count; k += 8) std::memcpy(to + k, from + k, 8);
    std::memcpy(to + last, end, 8);  // the last eight, over what the loop wrote
}

}  // namespace plain_number

// The common field, a whole plain number that ends where it lies, read in
// one go; 0 for any other, which take() then reads a character at a time.
inline std::size_t NumberField::take_plain(const char* chars, std::size_t count, const bool* in_field) {
    using plain_number::copy_short;
    using plain_number::is_digit;
    const char point_mark = role_ == CommaRole::decimal_mark ? ',' : '.';
    std::size_t i = 0;
    std::size_t plus_signs = 0;
    if (chars[0] == '-' || chars[0] == '+') {
        plus_signs += chars[0] == '+' ? 1U : 0U;
        i = 1;
    }
    const std::size_t whole = i;
    i += digit_run(chars + i, count - i, i);
    const bool digits_before = i > whole;
    State state = State::digits;
    bool point = false;
    std::size_t point_at = 0;
    if (i < count && chars[i] == point_mark) {
        point = true;
        point_at = i;
        const std::size_t fraction = ++i;
        i += digit_run(chars + i, count - i, i);
        state = i > fraction ? State::fraction : State::point_after_digits;
        if (!digits_before && i == fraction) return 0;
    } else if (!digits_before) {
        return 0;
    }
    if (i < count && (chars[i] == 'e' || chars[i] == 'E')) {
        ++i;
        if (i < count && (chars[i] == '-' || chars[i] == '+')) plus_signs += chars[i++] == '+' ? 1U : 0U;
        const std::size_t exponent = i;
        while (i < count && is_digit(chars[i])) ++i;
        if (i == exponent) return 0;
        state = State::exponent_digits;
    }
    if (i > kept_capacity || (i < count && in_field[static_cast<unsigned char>(chars[i])])) return 0;
    state_ = state;
    point_ = point;
    decimal_comma_ = point && point_mark == ',';
    comma_at_ = point_at;
    begins_as_number_ = true;
    stored_ = i - plus_signs;
    length_ = i;
    copy_short(kept_, chars, i);
    kept_length_ = i;
    return i;
}

}  // namespace tapsplit::check
