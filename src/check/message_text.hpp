// One line of the checker's output, built in a fixed buffer: no allocation
// while a file is being read. Text that does not fit is cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tapsplit::check {

// A diagnostic quotes at most this many bytes of a line.
inline constexpr std::size_t max_quoted_bytes = 80;

class MessageText {
public:
    static constexpr std::size_t capacity = 2048;

    MessageText& operator<<(std::string_view text);
    MessageText& number(std::uint64_t value);
    // The bytes in double quotes, each one that is not printable ASCII
    // escaped, so that nothing from a file reaches the terminal as a control
    // sequence; at most `limit` of them, then "...".
    MessageText& quoted(const char* bytes, std::size_t length, std::size_t limit = max_quoted_bytes);
    // A file name as given, escaped the same way but without quotes.
    MessageText& name(const char* text);
    // A coefficient in the exponent form the converter writes it in.
    MessageText& coefficient(double value);

    std::string_view view() const { return {text_, length_}; }

private:
    void escaped(const char* bytes, std::size_t length);
    void put(char c);

    char text_[capacity];
    std::size_t length_ = 0;
};

}  // namespace tapsplit::check
