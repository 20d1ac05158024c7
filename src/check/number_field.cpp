#include "check/number_field.hpp"

#include <cstring>

#include "numtext/digit_chunks.hpp"

namespace tapsplit::check {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_exponent_letter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// An exponent this large already makes every number an infinity or a zero;
// holding it there keeps the sums below from overflowing.
constexpr std::int64_t exponent_ceiling = 1'000'000'000'000'000;
// The exponent a rewritten number is given at most: beyond the double range
// either way, and five digits long.
constexpr std::int64_t rewritten_exponent_limit = 99'999;

// How many of the `left` characters at `p`, from the first, are digits,
// where `before` more can be read before `p`: eight at a time while eight
// are there, and the last few from the eight that end where the characters
// end, those before them shifted out. Only a field of fewer than eight
// characters in all is read one at a time.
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
        while (n < left && is_digit(p[n])) ++n;
        return n;
    }
    // The zero bytes shifted in are no digits: the count stops within the rest.
    const std::uint64_t last = load_eight(p + left - 8) >> (8 * (8 - rest));
    return n + static_cast<std::size_t>(leading_digit_count(last));
}

// Copies `count` characters, a few dozen at most: eight at a time, which a
// string move or a call would cost more than on every number.
// Up to 24, the length of nearly every number, in two or three words that
// overlap, all loaded before any is stored.
void copy_short(char* to, const char* from, std::size_t count) {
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

}  // namespace

void NumberField::LongNumber::take(char c, State state) {
    if (c == '-' && state == State::exponent_letter) exponent_negative = true;
    if (!is_digit(c)) return;
    if (state == State::exponent_letter || state == State::exponent_sign || state == State::exponent_digits) {
        exponent = exponent * 10 + (c - '0');
        if (exponent > exponent_ceiling) exponent = exponent_ceiling;
        return;
    }
    if (state == State::start || state == State::sign || state == State::digits) ++before_point;
    if (significant_count == 0 && c == '0') {
        ++leading_zeros;
    } else if (significant_count < max_significant_digits) {
        significant[significant_count++] = c;
    }
}

void NumberField::start() {
    state_ = State::start;
    length_ = 0;
    stored_ = 0;
    point_ = false;
    decimal_comma_ = false;
    d_exponent_ = false;
    begins_as_number_ = false;
    counting_long_ = false;
    kept_length_ = 0;
}

// The common field, a whole plain number that ends where it lies, read in
// one go; 0 for any other, which take() then reads a character at a time.
inline std::size_t NumberField::take_plain_number(const char* chars, std::size_t count,
                                                  const bool* in_field) {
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

std::size_t NumberField::take_plain(const char* chars, std::size_t count, const bool* in_field) {
    return take_plain_number(chars, count, in_field);
}

std::size_t NumberField::take(const char* chars, std::size_t count, const bool* in_field) {
    if (state_ == State::start && length_ == 0) {
        if (const std::size_t taken = take_plain_number(chars, count, in_field)) return taken;
    }
    std::size_t i = 0;
    while (i < count) {
        const char c = chars[i];
        if (is_digit(c) && !counting_long_ && state_ != State::exponent_letter &&
            state_ != State::exponent_sign && state_ != State::text) {
            // A run of digits, the bulk of a number, taken at once.
            std::size_t end = i + 1;
            while (end < count && is_digit(chars[end])) ++end;
            if (state_ == State::start || state_ == State::sign) state_ = State::digits;
            if (state_ == State::point_first || state_ == State::point_after_digits) state_ = State::fraction;
            begins_as_number_ = true;
            stored_ += end - i;
            i = end;
            continue;
        }
        if (!in_field[static_cast<unsigned char>(c)]) break;
        position_ = length_ + i;
        if (state_ != State::text) step(c);
        ++i;
    }
    count = i;
    length_ += count;
    const std::size_t room = kept_capacity - kept_length_;
    std::memcpy(kept_ + kept_length_, chars, count < room ? count : room);
    kept_length_ += count < room ? count : room;
    if (!counting_long_ && length_ > kept_capacity && state_ != State::text) {
        // Too long to keep: what the rewrite needs is counted from here on,
        // after the kept characters and this call's others once more.
        counting_long_ = true;
        NumberField replay(role_);
        long_ = replay.replayed(kept_, kept_capacity);
        const std::uint64_t more = length_ - kept_capacity;
        const char* rest = chars + (count - more);
        for (std::uint64_t k = 0; k < more; ++k) {
            long_.take(rest[k], replay.state_);
            replay.step(rest[k]);
        }
    }
    return count;
}

// What the rewrite needs, counted from `count` characters read afresh, the
// field's state following them.
NumberField::LongNumber NumberField::replayed(const char* chars, std::size_t count) {
    LongNumber counted;
    for (std::size_t k = 0; k < count; ++k) {
        counted.take(chars[k], state_);
        step(chars[k]);
    }
    return counted;
}

void NumberField::step(char c) {
    const bool point = role_ == CommaRole::decimal_mark ? c == ',' : c == '.';
    State next = State::text;
    switch (state_) {
        case State::start:
            if (is_sign(c)) next = State::sign;
            [[fallthrough]];
        case State::sign:
            if (is_digit(c)) next = State::digits;
            if (point) next = State::point_first;
            break;
        case State::digits:
            if (is_digit(c)) next = State::digits;
            if (point) next = State::point_after_digits;
            if (is_exponent_letter(c)) next = State::exponent_letter;
            break;
        case State::point_first:
            if (is_digit(c)) next = State::fraction;
            break;
        case State::point_after_digits:
        case State::fraction:
            if (is_digit(c)) next = State::fraction;
            if (is_exponent_letter(c)) next = State::exponent_letter;
            break;
        case State::exponent_letter:
            if (is_sign(c)) next = State::exponent_sign;
            [[fallthrough]];
        case State::exponent_sign:
        case State::exponent_digits:
            if (is_digit(c)) next = State::exponent_digits;
            break;
        case State::text:
            break;
    }
    if (counting_long_) long_.take(c, state_);
    state_ = next;
    if (next == State::text) return;
    if (is_digit(c)) begins_as_number_ = true;
    // Where the characters the repair changes stand, counted in the field.
    if (point) {
        point_ = true;
        decimal_comma_ = c == ',';
        comma_at_ = position_;
    }
    if (c == 'd' || c == 'D') {
        d_exponent_ = true;
        letter_at_ = position_;
    }
    if (c != '+') ++stored_;
}

std::size_t NumberField::rewritten(char* out) const {
    // A number that outgrew the converter's 64 stored characters but not the
    // kept ones is counted from them now.
    NumberField replay(role_);
    const LongNumber counted = counting_long_ ? long_ : replay.replayed(kept_, kept_length_);
    std::size_t length = 0;
    if (counted.significant_count == 0) {
        out[length++] = '0';
        return length;
    }
    if (kept_[0] == '-') out[length++] = '-';
    for (std::size_t i = 0; i < max_significant_digits; ++i) {
        out[length++] = i < counted.significant_count ? counted.significant[i] : '0';
        if (i == 0) out[length++] = '.';
    }
    // d.ddd... times 10^n stands for the same digits as the author's text.
    std::int64_t n = (counted.exponent_negative ? -counted.exponent : counted.exponent) +
                     counted.before_point - counted.leading_zeros - 1;
    if (n > rewritten_exponent_limit) n = rewritten_exponent_limit;
    if (n < -rewritten_exponent_limit) n = -rewritten_exponent_limit;
    out[length++] = 'e';
    out[length++] = n < 0 ? '-' : '+';
    std::uint64_t magnitude = n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
    char digits[8];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) out[length++] = digits[--count];
    return length;
}

std::string_view NumberField::repaired_text(char* room) const {
    if (!too_long() && !decimal_comma_ && !d_exponent_) return {kept_, kept_length_};
    return {room, write_repaired(room)};
}

std::size_t NumberField::write_repaired(char* out) const {
    if (too_long()) return rewritten(out);
    copy_short(out, kept_, kept_length_);
    if (decimal_comma_) out[comma_at_] = '.';
    if (d_exponent_) out[letter_at_] = kept_[letter_at_] == 'd' ? 'e' : 'E';
    return kept_length_;
}

}  // namespace tapsplit::check
