// The coefficient syntax: narrower than strtod on purpose. No hex, no inf/nan
// names, no locale; the text ends where the 64-character buffer is full.
#include "numtext/numtext.hpp"

namespace tapsplit {
namespace {

bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Stores characters of one number, refusing the 65th.
struct Store {
    NumberBuffer& number;
    std::size_t length = 0;
    bool full() const { return length == NumberBuffer::capacity; }
    void put(char c) { number.text[length++] = c; }
};

// Takes the digits at `p` while the buffer has room; returns how many.
std::size_t take_digits(const char*& p, Store& store) {
    std::size_t taken = 0;
    while (is_digit(*p) && !store.full()) {
        store.put(*p++);
        ++taken;
    }
    return taken;
}

}  // namespace

int scan_coefficient(const char* text, NumberBuffer& number) {
    const char* p = text;
    while (is_white_space(*p)) ++p;
    if (*p == '\0') return blank_text;

    Store store{number};
    // A sign is always taken, but only a minus counts toward the 64.
    if (*p == '+') {
        ++p;
    } else if (*p == '-') {
        store.put(*p++);
    }
    std::size_t digits = take_digits(p, store);
    if (*p == '.' && !store.full()) {
        store.put(*p++);
        digits += take_digits(p, store);
    }
    if (digits == 0) return no_number;

    if ((*p == 'e' || *p == 'E') && !store.full()) {
        store.put(*p++);
        if (*p == '+') {
            ++p;
        } else if (*p == '-') {
            ++p;
            if (!store.full()) store.put('-');
        }
        take_digits(p, store);
    }
    number.text[store.length] = '\0';
    return number_found;
}

}  // namespace tapsplit
