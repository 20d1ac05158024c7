/*
 * Reads one field, piece by piece, through a state machine that tells numbers from text, and gives
 * a number back in a repaired spelling. start() begins a field and take() may then be called
 * repeatedly, with state, length and kept characters carried over between calls. A number that
 * outgrows the kept characters is summed up in a LongNumber as it passes. From the kept characters
 * or that summary, write_repaired() either patches single characters or rewrites the whole number
 * in exponent form.
 */
#include "check/number_field.hpp"

#include <cstring>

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

// `state` is the field's state before `c`, so callers must call this ahead of step(). A digit
// right after the exponent letter thus still arrives with State::exponent_letter.
void NumberField::LongNumber::take(char c, State state) {
    if (c == '-' && state == State::exponent_letter) exponent_negative = true;
    if (!is_digit(c)) return;
    if (state == State::exponent_letter || state == State::exponent_sign || state == State::exponent_digits) {
        exponent = exponent * 10 + (c - '0');
        // Held after each digit, the exponent is at most ten times the ceiling plus 9 before the
        // next cut, far inside 64 bits.
        if (exponent > exponent_ceiling) exponent = exponent_ceiling;
        return;
    }
    // Counted even when the digit itself is no longer stored, so dropping digits past the limit
    // does not change the number's magnitude.
    if (state == State::start || state == State::sign || state == State::digits) ++before_point;
    if (significant_count == 0 && c == '0') {
        // Zeros before the first significant digit count on both sides of the point: 0.00123 has
        // three.
        ++leading_zeros;
    } else if (significant_count < max_significant_digits) {
        significant[significant_count++] = c;
    }
}

// comma_at_, letter_at_ and long_ may keep values of the previous field; they are read here only
// when decimal_comma_, d_exponent_ or counting_long_ says that they hold.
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

std::size_t NumberField::take(const char* chars, std::size_t count, const bool* in_field) {
    if (state_ == State::start && length_ == 0) {
        // Tried only on an untouched field; a result of 0 leaves the characters to the loop below.
        if (const std::size_t taken = take_plain(chars, count, in_field)) return taken;
    }
    std::size_t i = 0;
    while (i < count) {
        const char c = chars[i];
        // Digits go one at a time through step() where it has to do more than count them: after an
        // exponent letter or sign the state must change, and in a long number long_ must see each
        // one. In text they change nothing.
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
        // Counted from the start of the field, not of this call, because step() stores it as the
        // place of a comma or letter to patch.
        position_ = length_ + i;
        if (state_ != State::text) step(c);
        ++i;
    }
    count = i;
    length_ += count;
    // Only the first kept_capacity characters are kept, while length_ goes on counting all of
    // them.
    const std::size_t room = kept_capacity - kept_length_;
    std::memcpy(kept_ + kept_length_, chars, count < room ? count : room);
    kept_length_ += count < room ? count : room;
    if (!counting_long_ && length_ > kept_capacity && state_ != State::text) {
        // Too long to keep: what the rewrite needs is counted from here on,
        // after the kept characters and this call's others once more.
        counting_long_ = true;
        // This field's own state already stands after the last character, so a fresh field with
        // the same role recovers the state before each one.
        NumberField replay(role_);
        long_ = replay.replayed(kept_, kept_capacity);
        // Until now the field fitted, so all the excess came with this call. With 10 places free
        // and 30 characters taken, `more` is 20 and `rest` starts at chars + 10.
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
    // Whatever no case below accepts makes the field text, and text stays text. 1.5d+3 goes
    // through digits, point_after_digits, fraction, exponent_letter, exponent_sign and
    // exponent_digits. Where the comma is the decimal mark, the point in 1.5 is not accepted and
    // the field becomes text.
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
            // A point without digits before it needs one after it: "5.e3" passes, ".e3" does not.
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
    // Before state_ moves on, as LongNumber::take() expects the earlier state.
    if (counting_long_) long_.take(c, state_);
    state_ = next;
    if (next == State::text) return;
    // Stays set if the field turns into text later, so 12abc still begins as a number, while abc
    // and -x1 do not.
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
    // Plus signs are left out of the count: +1.5e+3 has 7 characters and stores 5.
    if (c != '+') ++stored_;
}

std::size_t NumberField::rewritten(char* out) const {
    // A number that outgrew the converter's 64 stored characters but not the
    // kept ones is counted from them now.
    NumberField replay(role_);
    const LongNumber counted = counting_long_ ? long_ : replay.replayed(kept_, kept_length_);
    std::size_t length = 0;
    // Zeros alone have no first significant digit to scale by; they become a bare 0, whatever
    // their exponent.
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
    // Both limits keep the exponent to five digits, which bounds the length written and fits
    // digits[8].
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

// The view points into the field itself when nothing needs repair, so it holds only until the
// field is started again; otherwise it points into `room`.
std::string_view NumberField::repaired_text(char* room) const {
    if (!too_long() && !decimal_comma_ && !d_exponent_) return {kept_, kept_length_};
    return {room, write_repaired(room)};
}

// A long number is written anew with its own point and e, so it needs no patches. In a short one
// each patch replaces one character and the length stays: 1,5D3 becomes 1.5E3, changed at places 1
// and 3.
std::size_t NumberField::write_repaired(char* out) const {
    if (too_long()) return rewritten(out);
    plain_number::copy_short(out, kept_, kept_length_);
    if (decimal_comma_) out[comma_at_] = '.';
    if (d_exponent_) out[letter_at_] = kept_[letter_at_] == 'd' ? 'e' : 'E';
    return kept_length_;
}

}  // namespace tapsplit::check
