// The coefficient syntax: narrower than strtod on purpose. No hex, no inf/nan
// names, no locale; the text ends where the 64-character buffer is full.
#include <cstring>

#include <tapsplit/numtext.hpp>
#include "numtext/bounded_text.hpp"
#include "numtext/digit_chunks.hpp"
#include "numtext/syntax_characters.hpp"

namespace tapsplit {
namespace {

// Stores the characters of one number and refuses the 65th.
class Store {
public:
    explicit Store(NumberBuffer& number) : out_(number.text), end_(number.text + NumberBuffer::capacity) {}
    bool full() const { return out_ == end_; }
    void put(char c) { *out_++ = c; }
    void finish() { *out_ = '\0'; }

    // Takes the digits at `p` while there is room; returns how many. Eight
    // characters are copied at a time while both the text and the buffer
    // have room for them; only the digits among them count.
    std::size_t take_digits(const BoundedText& text, const char*& p) {
        char* const start = out_;
        while (text.end - p >= 8 && end_ - out_ >= 8) {
            const int count = leading_digit_count(load_eight(p));
            std::memcpy(out_, p, 8);
            out_ += count;
            p += count;
            if (count < 8) return static_cast<std::size_t>(out_ - start);
        }
        while (out_ != end_ && is_digit(text[p])) *out_++ = *p++;
        return static_cast<std::size_t>(out_ - start);
    }

private:
    char* out_;
    char* const end_;
};

// Takes what Store takes but stores nothing and never fills: where a number's
// text would end without the 64-character cut.
class Measure {
public:
    static bool full() { return false; }
    static void put(char /*c*/) {}
    static void finish() {}

    static std::size_t take_digits(const BoundedText& text, const char*& p) {
        const char* const start = p;
        while (is_digit(text[p])) ++p;
        return static_cast<std::size_t>(p - start);
    }
};

// Skips the white space before a number; leaves `p` at the number's first
// character and `store` holding what it took.
template <class Sink>
int scan_into(const BoundedText& text, const char*& p, Sink& store) {
    while (is_white_space(text[p])) ++p;
    if (text[p] == '\0') return blank_text;

    // A sign is always taken, but only a minus counts toward the 64.
    if (text[p] == '+') {
        ++p;
    } else if (text[p] == '-') {
        store.put(*p++);
    }
    std::size_t digits = store.take_digits(text, p);
    if (text[p] == '.' && !store.full()) {
        store.put(*p++);
        digits += store.take_digits(text, p);
    }
    if (digits == 0) return no_number;

    if ((text[p] == 'e' || text[p] == 'E') && !store.full()) {
        store.put(*p++);
        if (text[p] == '+') {
            ++p;
        } else if (text[p] == '-') {
            ++p;
            if (!store.full()) store.put('-');
        }
        store.take_digits(text, p);
    }
    store.finish();
    return number_found;
}

int scan(const BoundedText& text, const char* p, NumberBuffer& number) {
    Store store(number);
    return scan_into(text, p, store);
}

}  // namespace

// The zero-ended text is the bounded one with its length: the bound then falls
// on the zero byte, and no word is read past it.
int scan_coefficient(const char* text, NumberBuffer& number) {
    return scan(BoundedText{text, text + std::strlen(text)}, text, number);
}

int scan_coefficient_within(const char* text, std::size_t length, NumberBuffer& number) {
    return scan(BoundedText{text, end_of_text(text, length)}, text, number);
}

int scan_coefficient_extent(const char* text, std::size_t length, NumberBuffer& number,
                            NumberExtent& extent) {
    const BoundedText bounded{text, end_of_text(text, length)};
    const char* start = text;
    while (is_white_space(bounded[start])) ++start;
    const char* end = start;
    Store store(number);
    const int outcome = scan_into(bounded, end, store);
    // Until the buffer is full, storing and measuring take the same characters.
    const char* uncut_end = end;
    if (store.full()) {
        uncut_end = start;
        Measure measure;
        scan_into(bounded, uncut_end, measure);
    }
    extent.begin = static_cast<std::size_t>(start - text);
    extent.end = static_cast<std::size_t>(end - text);
    extent.uncut_end = static_cast<std::size_t>(uncut_end - text);
    return outcome;
}

bool holds_coefficient(const char* text, std::size_t length) {
    const BoundedText bounded{text, end_of_text(text, length)};
    const char* p = text;
    while (is_white_space(bounded[p])) ++p;
    // Signs come in any order in a file: a step over one is no branch to guess.
    const char sign = bounded[p];
    p += static_cast<int>(sign == '+') | static_cast<int>(sign == '-');
    // The first digit always has room among the 64 stored characters, even
    // after a minus sign and a point.
    if (bounded[p] == '.') ++p;
    return is_digit(bounded[p]);
}

}  // namespace tapsplit
