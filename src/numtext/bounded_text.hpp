// A text that ends at `end` or at its first zero byte, whichever comes first:
// a piece seen where it lies, with other bytes right behind it, or a number
// buffer. It reads nothing before `begin` and nothing at or past `end`, so a
// piece may end where its buffer does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numtext/digit_chunks.hpp"

namespace tapsplit {

struct BoundedText {
    const char* begin;
    const char* end;

    // The character at p, a zero byte at or past the end.
    char operator[](const char* p) const { return p < end ? *p : '\0'; }

    // The eight characters at p, zero bytes standing for those past the end.
    // Near the end the last eight characters of the text are read and shifted
    // down, so that only a text shorter than a word is read bytewise. Most
    // reads lie a word or more before the end, a number buffer's nearly all.
    std::uint64_t eight_at(const char* p) const {
        const std::ptrdiff_t left = end - p;
        if (left >= 8) [[likely]]
            return load_eight(p);
        if (left > 0 && end - begin >= 8) return load_eight(end - 8) >> (8 * static_cast<unsigned>(8 - left));
        std::uint64_t word = 0;
        for (const char* q = end; q > p;) word = word << 8 | static_cast<unsigned char>(*--q);
        return word;
    }
};

// Where a text given with a length ends: `length` characters on, or at its
// zero byte where that many would run past the end of the address space (a
// caller's way of saying that the text has no other end).
inline const char* end_of_text(const char* text, std::size_t length) {
    const auto start = reinterpret_cast<std::uintptr_t>(text);
    if (length > std::numeric_limits<std::uintptr_t>::max() - start) return text + std::strlen(text);
    return text + length;
}

}  // namespace tapsplit
