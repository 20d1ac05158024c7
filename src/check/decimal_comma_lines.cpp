#include "check/decimal_comma_lines.hpp"

namespace tapsplit::check {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void DecimalCommaLines::take(const char* chars, std::size_t count) {
    State state = state_;
    for (std::size_t i = 0; i < count && state != State::failed; ++i) {
        const char c = chars[i];
        const bool digit = is_digit(c);
        const bool sign = c == '+' || c == '-';
        const bool letter = c == 'e' || c == 'E';
        // A line ends after the digits of its number, not before them.
        const bool may_end = state == State::whole || state == State::fraction || state == State::exponent;
        if (may_end && (c == '\n' || c == '\r')) {
            ++lines_;
            state = c == '\n' ? State::line_start : State::carriage_return;
            continue;
        }
        switch (state) {
            case State::line_start:
                state = sign ? State::sign : digit ? State::whole : State::failed;
                break;
            case State::sign:
                state = digit ? State::whole : State::failed;
                break;
            case State::whole:
                if (c == ',') comma_ = true;
                state = digit      ? State::whole
                        : c == ',' ? State::comma
                        : letter   ? State::exponent_letter
                                   : State::failed;
                break;
            case State::comma:
                state = digit ? State::fraction : State::failed;
                break;
            case State::fraction:
                state = digit ? State::fraction : letter ? State::exponent_letter : State::failed;
                break;
            case State::exponent_letter:
                state = sign ? State::exponent_sign : digit ? State::exponent : State::failed;
                break;
            case State::exponent_sign:
            case State::exponent:
                state = digit ? State::exponent : State::failed;
                break;
            case State::carriage_return:
                state = c == '\n' ? State::line_start : State::failed;
                break;
            case State::failed:
                break;
        }
    }
    state_ = state;
}

}  // namespace tapsplit::check
