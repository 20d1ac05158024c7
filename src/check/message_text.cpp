#include "check/message_text.hpp"

#include <cstring>

#include <tapsplit/numtext.hpp>

namespace tapsplit::check {

void MessageText::put(char c) {
    if (length_ < capacity) text_[length_++] = c;
}

MessageText& MessageText::operator<<(std::string_view text) {
    for (const char c : text) put(c);
    return *this;
}

MessageText& MessageText::number(std::uint64_t value) {
    char digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) put(digits[--count]);
    return *this;
}

void MessageText::escaped(const char* bytes, std::size_t length) {
    constexpr char hex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\\' || byte == '"') {
            put('\\');
            put(static_cast<char>(byte));
        } else if (byte == '\t') {
            *this << "\\t";
        } else if (byte == '\r') {
            *this << "\\r";
        } else if (byte == '\n') {
            *this << "\\n";
        } else if (byte >= 0x20 && byte < 0x7F) {
            put(static_cast<char>(byte));
        } else {
            put('\\');
            put('x');
            put(hex[byte >> 4]);
            put(hex[byte & 0xF]);
        }
    }
}

MessageText& MessageText::quoted(const char* bytes, std::size_t length, std::size_t limit) {
    put('"');
    escaped(bytes, length < limit ? length : limit);
    put('"');
    if (length > limit) *this << "...";
    return *this;
}

MessageText& MessageText::name(const char* text) {
    escaped(text, std::strlen(text));
    return *this;
}

MessageText& MessageText::coefficient(double value) {
    char text[max_coefficient_text];
    const std::size_t length = format_coefficient(value, text);
    return *this << std::string_view(text, length);
}

}  // namespace tapsplit::check
