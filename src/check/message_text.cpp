/*
 * Builds a message as plain text plus a short list of names, each remembered with the offset where
 * it belongs. The appending methods fill one fixed buffer through put(), and write() later walks
 * buffer and names together, handing the parts to a callback in reading order. The same walk
 * serves a stream, through put_to_stream(), and a string, in whole_text(). Bytes from names and
 * quoted input pass through escape() on the way.
 */
#include "check/message_text.hpp"

#include <cstring>

#include <tapsplit/numtext.hpp>
#include "core/console.hpp"

namespace tapsplit::check {
namespace {

// The escaped form of one byte, at most four characters; their count.
std::size_t escape(unsigned char byte, char* out) {
    constexpr char hex[] = "0123456789ABCDEF";
    const auto pair = [out](char second) {
        out[0] = '\\';
        out[1] = second;
        return std::size_t{2};
    };
    if (byte == '\\' || byte == '"') return pair(static_cast<char>(byte));
    if (byte == '\t') return pair('t');
    if (byte == '\r') return pair('r');
    if (byte == '\n') return pair('n');
    if (byte >= 0x20 && byte < 0x7F) {
        out[0] = static_cast<char>(byte);
        return 1;
    }
    out[0] = '\\';
    out[1] = 'x';
    // High four bits first: 0xE9 gives hex[14] and hex[9], so \xE9. The byte must be unsigned, as
    // a negative char would index before the table.
    out[2] = hex[byte >> 4];
    out[3] = hex[byte & 0xF];
    return 4;
}

// A name escaped a block at a time, so that no buffer bounds its length.
void put_escaped_name(const char* name, MessageText::Put put, void* context) {
    char block[256];
    std::size_t used = 0;
    for (const char* p = name; *p != '\0'; ++p) {
        // Flushed while the longest escape, four characters, still fits, so an escape is never
        // split and block never overruns.
        if (used + 4 > sizeof block) {
            put(context, {block, used});
            used = 0;
        }
        used += escape(static_cast<unsigned char>(*p), block + used);
    }
    if (used > 0) put(context, {block, used});
}

void put_to_stream(void* context, std::string_view part) {
    put_native(static_cast<std::FILE*>(context), part);
}

}  // namespace

void MessageText::put(char c) {
    // Characters past the capacity are dropped without a sign to the caller, which keeps length_ a
    // valid offset.
    if (length_ < capacity) text_[length_++] = c;
}

MessageText& MessageText::operator<<(std::string_view text) {
    for (const char c : text) put(c);
    return *this;
}

MessageText& MessageText::number(std::uint64_t value) {
    // The largest 64-bit value has 20 digits. They come out last digit first and are put in
    // reverse; the do loop makes 0 print as "0".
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
    for (std::size_t i = 0; i < length; ++i) {
        char shown[4];
        const std::size_t count = escape(static_cast<unsigned char>(bytes[i]), shown);
        for (std::size_t k = 0; k < count; ++k) put(shown[k]);
    }
}

// The limit counts bytes before escaping, so 80 bytes may take 320 characters. The dots follow the
// closing quote, which keeps them apart from dots in the input.
MessageText& MessageText::quoted(const char* bytes, std::size_t length, std::size_t limit) {
    put('"');
    escaped(bytes, length < limit ? length : limit);
    put('"');
    if (length > limit) *this << "...";
    return *this;
}

MessageText& MessageText::name(const char* text) {
    if (name_count_ == most_names) {
        escaped(text, std::strlen(text));
    } else {
        // Offsets are stored in the order of the calls and length_ never shrinks, so write() needs
        // no sorting.
        names_[name_count_++] = {length_, text};
    }
    return *this;
}

MessageText& MessageText::coefficient(double value) {
    char text[max_coefficient_text];
    const std::size_t length = format_coefficient(value, text);
    return *this << std::string_view(text, length);
}

void MessageText::write(Put take, void* context) const {
    std::size_t from = 0;
    for (std::size_t i = 0; i < name_count_; ++i) {
        const NameAt& name = names_[i];
        // Two names in a row share an offset; the empty stretch between them is skipped.
        if (name.at > from) take(context, {text_ + from, name.at - from});
        put_escaped_name(name.name, take, context);
        from = name.at;
    }
    if (length_ > from) take(context, {text_ + from, length_ - from});
}

void put_text(std::FILE* stream, const MessageText& text) { text.write(put_to_stream, stream); }

void show_line(std::FILE* stream, const MessageText& text) {
    put_text(stream, text);
    show_native(stream, "\n");
}

std::string whole_text(const MessageText& text) {
    std::string whole;
    text.write([](void* context, std::string_view part) { static_cast<std::string*>(context)->append(part); },
               &whole);
    return whole;
}

}  // namespace tapsplit::check
