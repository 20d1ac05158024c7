#include "check/number_field.hpp"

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

}  // namespace

void NumberField::start() { *this = NumberField(role_); }

void NumberField::digit(char c) {
    if (state_ == State::exponent_letter || state_ == State::exponent_sign ||
        state_ == State::exponent_digits) {
        exponent_ = exponent_ * 10 + (c - '0');
        if (exponent_ > exponent_ceiling) exponent_ = exponent_ceiling;
        return;
    }
    if (state_ == State::start || state_ == State::sign || state_ == State::digits) ++before_point_;
    if (significant_count_ == 0 && c == '0') {
        ++leading_zeros_;
    } else if (significant_count_ < max_significant_digits) {
        significant_[significant_count_++] = c;
    }
}

void NumberField::take(char c) {
    ++length_;
    if (sample_length_ < sample_capacity) sample_[sample_length_++] = c;
    if (state_ == State::text) return;

    const bool point = role_ == CommaRole::decimal_mark ? c == ',' : c == '.';
    char kept = c;
    State next = State::text;
    switch (state_) {
        case State::start:
            if (is_sign(c)) next = State::sign;
            [[fallthrough]];
        case State::sign:
            if (is_digit(c)) next = State::digits;
            if (point) next = State::point_first;
            if (state_ == State::start && c == '-') negative_ = true;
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
            if (c == '-') exponent_negative_ = true;
            [[fallthrough]];
        case State::exponent_sign:
        case State::exponent_digits:
            if (is_digit(c)) next = State::exponent_digits;
            break;
        case State::text:
            break;
    }
    if (next == State::text) {
        state_ = State::text;
        return;
    }
    if (is_digit(c)) {
        digit(c);
        begins_as_number_ = true;
    }
    if (point) {
        point_ = true;
        decimal_comma_ = c == ',';
        kept = '.';
    }
    if (c == 'd' || c == 'D') {
        d_exponent_ = true;
        kept = c == 'd' ? 'e' : 'E';
    }
    state_ = next;
    if (c != '+') ++stored_;
    if (kept_length_ < text_capacity) kept_[kept_length_++] = kept;
}

bool NumberField::is_number() const {
    return state_ == State::digits || state_ == State::point_after_digits || state_ == State::fraction ||
           state_ == State::exponent_digits;
}

std::size_t NumberField::rewritten(char* out) const {
    std::size_t length = 0;
    if (significant_count_ == 0) {
        out[length++] = '0';
        return length;
    }
    if (negative_) out[length++] = '-';
    for (std::size_t i = 0; i < max_significant_digits; ++i) {
        out[length++] = i < significant_count_ ? significant_[i] : '0';
        if (i == 0) out[length++] = '.';
    }
    // d.ddd... times 10^n stands for the same digits as the author's text.
    std::int64_t n = (exponent_negative_ ? -exponent_ : exponent_) + before_point_ - leading_zeros_ - 1;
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

std::size_t NumberField::repaired_text(char* out) const {
    if (too_long()) return rewritten(out);
    for (std::size_t i = 0; i < kept_length_; ++i) out[i] = kept_[i];
    return kept_length_;
}

}  // namespace tapsplit::check
