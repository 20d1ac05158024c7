// The coefficient syntax: narrower than strtod on purpose. No hex, no inf/nan
// names, no locale; the text ends where the 64-character buffer is full.
#include "numtext/numtext.hpp"

namespace tapsplit {
namespace {

bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Stores the characters of one number and refuses the 65th.
class Store {
public:
    explicit Store(NumberBuffer& number) : out_(number.text), end_(number.text + NumberBuffer::capacity) {}
    bool full() const { return out_ == end_; }
    void put(char c) { *out_++ = c; }
    void finish() { *out_ = '\0'; }

    // Takes the digits at `p` while there is room; returns how many.
    std::size_t take_digits(const char*& p) {
        char* const start = out_;
        while (out_ != end_ && is_digit(*p)) *out_++ = *p++;
        return static_cast<std::size_t>(out_ - start);
    }

private:
    char* out_;
    char* const end_;
};

}  // namespace

int scan_coefficient(const char* text, NumberBuffer& number) {
    const char* p = text;
    while (is_white_space(*p)) ++p;
    if (*p == '\0') return blank_text;

    Store store(number);
    // A sign is always taken, but only a minus counts toward the 64.
    if (*p == '+') {
        ++p;
    } else if (*p == '-') {
        store.put(*p++);
    }
    std::size_t digits = store.take_digits(p);
    if (*p == '.' && !store.full()) {
        store.put(*p++);
        digits += store.take_digits(p);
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
        store.take_digits(p);
    }
    store.finish();
    return number_found;
}

}  // namespace tapsplit
