#include "check/decimal_comma_lines.hpp"

#include <cstring>

namespace tapsplit::check {

void DecimalCommaLines::first_piece(const char* bytes, std::size_t length) {
    if (std::memchr(bytes, '.', length) != nullptr || std::memchr(bytes, ' ', length) != nullptr ||
        std::memchr(bytes, '\t', length) != nullptr)
        failed_ = true;
}

void DecimalCommaLines::number(const NumberField& field, std::uint64_t line, std::uint64_t index) {
    if (field.has_d_exponent() || field.too_long() ||
        (field.has_decimal_comma() && !field.has_digits_around_comma()))
        failed_ = true;
    comma_ = comma_ || field.has_decimal_comma();
    sink_.number(field, line, index);
}

void DecimalCommaLines::line_ended(const LineFacts& facts) {
    if (facts.kind != LineClass::data || facts.numbers != 1 || facts.others != 0 ||
        (facts.end != LineEnd::lf && facts.end != LineEnd::crlf))
        failed_ = true;
    ++lines_;
    sink_.line_ended(facts);
}

}  // namespace tapsplit::check
