// One line of the checker's output, built in a fixed buffer: no allocation
// while a file is being read. A file name is the one part that grows with
// what the user gives, so names are not copied in: each is escaped as the
// line is written, and comes out whole however long it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tapsplit::check {

// A diagnostic quotes at most this many bytes of a line.
inline constexpr std::size_t max_quoted_bytes = 80;

class MessageText {
public:
    // Far more than any message's own text: its fixed words, a few numbers
    // and at most two quoted pieces of 80 bytes, each escaped to at most four
    // bytes a byte. Text beyond it would be cut.
    static constexpr std::size_t capacity = 2048;
    // Names kept by reference, more than any message holds (two); a further
    // one would be escaped into the buffer.
    static constexpr std::size_t most_names = 4;

    MessageText& operator<<(std::string_view text);
    MessageText& number(std::uint64_t value);
    // The bytes in double quotes, each one that is not printable ASCII
    // escaped, so that nothing from a file reaches the terminal as a control
    // sequence; at most `limit` of them, then "...".
    MessageText& quoted(const char* bytes, std::size_t length, std::size_t limit = max_quoted_bytes);
    // A file name as given, escaped the same way but without quotes and never
    // cut. It is not copied: `text` must outlive the message.
    MessageText& name(const char* text);
    // A coefficient in the exponent form the converter writes it in.
    MessageText& coefficient(double value);

    // Hands the whole text to `take`, part by part, in order.
    using Put = void (*)(void* context, std::string_view part);
    void write(Put take, void* context) const;

private:
    struct NameAt {
        std::size_t at;  // where in text_ it stands
        const char* name;
    };

    void escaped(const char* bytes, std::size_t length);
    void put(char c);

    char text_[capacity];
    std::size_t length_ = 0;
    NameAt names_[most_names] = {};
    std::size_t name_count_ = 0;
};

// Writes `text` to `stream` with the platform's own line ends, without a flush.
void put_text(std::FILE* stream, const MessageText& text);

// put_text(), then a line end, then a flush: one whole line.
void show_line(std::FILE* stream, const MessageText& text);

// The whole text in one string, names included, for a caller in the same
// process that keeps it (a front end in another language); the checker
// itself writes its texts out part by part and allocates nothing.
std::string whole_text(const MessageText& text);

}  // namespace tapsplit::check
