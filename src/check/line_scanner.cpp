#include "check/line_scanner.hpp"

#include <string_view>

namespace tapsplit::check {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_bracket(char c) { return c == '[' || c == ']' || c == '(' || c == ')'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_word(std::string_view text, std::string_view word) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lower(text[i]) != word[i]) return false;
    }
    return true;
}

TextKind kind_of_text(std::string_view text) {
    if (same_word(text, "nan")) return TextKind::not_a_number;
    if (same_word(text, "inf") || same_word(text, "infinity")) return TextKind::infinity;
    // numpy's summary of a long array, and the same as one UTF-8 character.
    if (text == "..." || text == "\xE2\x80\xA6") return TextKind::ellipsis;
    return TextKind::other;
}

}  // namespace

LineScanner::LineScanner(CommaRole role, LineSink& sink)
    : sink_(sink), fields_{NumberField(role), NumberField(role)} {
    for (unsigned c = 0; c < 256; ++c) {
        const auto character = static_cast<char>(c);
        in_fields_[c] = !is_blank(character) && character != '\n' && character != '\r' && character != ';' &&
                        !is_bracket(character) && (character != ',' || role == CommaRole::decimal_mark);
    }
    start_line();
}

void LineFacts::start(std::uint64_t number) {
    // Field by field: the whole, its text included, on every line would
    // cost more than the line's number.
    line = number;
    kind = LineClass::blank;
    end = LineEnd::none;
    numbers = 0;
    first_number = nullptr;
    brackets = false;
    empty_field = false;
    text_fields = 0;
    begins_with_number = false;
    text_kind = TextKind::other;
    text_length = 0;
    comma = false;
    loose_comma = false;
    point = false;
    commas = 0;
    runs = 0;
    decimal_commas = 0;
    d_exponents = 0;
    long_numbers = 0;
    others = 0;
}

double LineFacts::first_value() const {
    double value = 0;
    if (first_number == nullptr) return value;
    char room[NumberField::text_capacity];
    const std::string_view first = first_number->repaired_text(room);
    coefficient_value_within(first.data(), first.size(), value);
    return value;
}

void LineScanner::start_line() {
    facts_.start(facts_.line + 1);
    in_field_ = false;
    field_ = &fields_[0];
    fields_[0].start();
    in_run_ = false;
    line_started_ = false;
    first_visible_ = true;
    after_strict_ = true;
    comma_open_ = false;
    previous_ = '\0';
}

void LineScanner::count_number(const NumberField& field) {
    facts_.decimal_commas += field.has_decimal_comma() ? 1U : 0U;
    facts_.d_exponents += field.has_d_exponent() ? 1U : 0U;
    facts_.long_numbers += field.too_long() ? 1U : 0U;
    facts_.point = facts_.point || field.has_point();
}

void LineScanner::end_field() {
    if (!in_field_) return;
    in_field_ = false;
    // The line's first field stays where it is, for the value of a first
    // number that only a line of several needs; the others take turns.
    NumberField& field = *field_;
    field_ = &fields_[1];
    if (facts_.numbers == 0 && facts_.text_fields == 0 && !facts_.brackets && !facts_.empty_field &&
        facts_.commas == 0)
        facts_.begins_with_number = field.begins_as_number();
    if (field.is_number()) {
        count_number(field);
        sink_.number(field, facts_.line, facts_.numbers++);
        return;
    }
    if (facts_.text_fields++ == 0) {
        const std::string_view sample = field.sample();
        sample.copy(facts_.text, sizeof facts_.text);
        facts_.text_length = sample.size();
        facts_.text_kind = kind_of_text(sample);
    }
}

void LineScanner::separator(char c) {
    if (c == '(' && in_field_ && field_->sample() == "array") {
        // numpy's array(...): the word belongs to the brackets, not to the data.
        in_field_ = false;
    }
    end_field();
    if (is_bracket(c)) {
        facts_.brackets = true;
        in_run_ = false;
        return;
    }
    if (is_blank(c)) {
        in_run_ = false;
        return;
    }
    // A comma or a semicolon: a field must stand before it.
    if (after_strict_) facts_.empty_field = true;
    after_strict_ = true;
    if (c == ';') {
        in_run_ = false;
        return;
    }
    facts_.comma = true;
    ++facts_.commas;
    comma_open_ = true;
    comma_after_digit_ = is_digit(previous_);
}

bool LineScanner::character(char c) {
    line_started_ = true;
    if (comma_open_) {
        if (!comma_after_digit_ || !is_digit(c)) facts_.loose_comma = true;
        comma_open_ = false;
    }
    if (first_visible_ && !is_blank(c)) {
        first_visible_ = false;
        if (c == '#' || c == '%') {
            facts_.kind = LineClass::comment;
            ++facts_.others;
            return false;
        }
    }
    if (!in_fields_[static_cast<unsigned char>(c)]) {
        ++facts_.others;
        separator(c);
        previous_ = c;
        return false;
    }
    field_->start();
    in_field_ = true;
    after_strict_ = false;
    if (!in_run_) ++facts_.runs;
    in_run_ = true;
    return true;
}

void LineScanner::end_line(LineEnd end) {
    end_field();
    if (comma_open_) facts_.loose_comma = true;
    facts_.end = end;
    if (facts_.numbers > 1 && fields_[0].is_number()) facts_.first_number = &fields_[0];
    if (facts_.kind != LineClass::comment) {
        if (facts_.text_fields != 0 || facts_.empty_field) {
            facts_.kind = LineClass::text;
        } else if (facts_.numbers != 0) {
            facts_.kind = LineClass::data;
        } else {
            facts_.kind = facts_.brackets ? LineClass::brackets : LineClass::blank;
        }
    }
    sink_.line_ended(facts_);
    start_line();
}

void LineScanner::take(const char* chars, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const char c = chars[i];
        if (in_fields_[static_cast<unsigned char>(c)] && carriage_returns_ == 0 && in_field_ &&
            facts_.kind != LineClass::comment) {
            // The rest of a field, in one go.
            i += field_->take(chars + i, count - i, in_fields_) - 1;
            previous_ = chars[i];
            continue;
        }
        if (carriage_returns_ != 0) {
            // CRs and the blanks after them belong to a line end when a line
            // feed follows; before anything else each CR ends a line.
            if (c == '\r' || is_blank(c)) {
                carriage_returns_ += c == '\r' ? 1U : 0U;
                ++facts_.others;
                continue;
            }
            if (c == '\n') {
                carriage_returns_ = 0;
                end_line(LineEnd::crlf);
                continue;
            }
            for (; carriage_returns_ != 0; --carriage_returns_) end_line(LineEnd::cr);
        }
        if (c == '\n') {
            end_line(LineEnd::lf);
        } else if (c == '\r') {
            end_field();
            line_started_ = true;
            carriage_returns_ = 1;
        } else if (facts_.kind != LineClass::comment && character(c)) {
            // A field starts here: all of it that lies here, in one go, a
            // plain number, the commonest field, without a call for it.
            const std::size_t plain = field_->take_plain(chars + i, count - i, in_fields_);
            i += (plain != 0 ? plain : field_->take(chars + i, count - i, in_fields_)) - 1;
            previous_ = chars[i];
        }
    }
}

void LineScanner::take_crlf() {
    // CRs before it may still turn out to be part of this line end.
    if (carriage_returns_ != 0) return take("\r\n", 2);
    end_field();
    end_line(LineEnd::crlf);
}

bool LineScanner::take_bare_line(const char* chars, std::size_t count, LineEnd end) {
    if (line_started_ || carriage_returns_ != 0 || count == 0 || facts_.kind == LineClass::comment)
        return false;
    const char first = chars[0];
    if (!in_fields_[static_cast<unsigned char>(first)] || first == '#' || first == '%') return false;
    NumberField& field = *field_;
    field.start();
    if (field.take_plain(chars, count, in_fields_) != count) return false;
    // What character(), end_field() and end_line() make of a line that is
    // this one field and nothing else, a number, the line's first (so that
    // the line begins with a number), of the one run of fields, which
    // makes a line of numbers. The scanner's state is the next line's at
    // once.
    ++facts_.runs;
    facts_.begins_with_number = field.begins_as_number();
    count_number(field);
    facts_.numbers = 1;
    facts_.end = end;
    facts_.kind = LineClass::data;
    sink_.bare_line(field, facts_);
    start_line();
    return true;
}

void LineScanner::finish() {
    if (carriage_returns_ != 0) {
        carriage_returns_ = 0;
        end_line(LineEnd::cr);
    } else if (line_started_) {
        end_line(LineEnd::none);
    }
}

}  // namespace tapsplit::check
