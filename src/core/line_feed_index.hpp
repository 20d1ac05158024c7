// Where the line feeds of one read buffer lie, a bit for each byte, marked
// once when the buffer is filled: a pass then finds the end of each piece in a
// word or two of the index instead of searching its bytes. SSE2 marks 64 bytes
// in a few instructions where the machine has it; elsewhere the bytes are
// marked eight at a time in a word. Both mark the same bits.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/limits.hpp"

namespace tapsplit {

class LineFeedIndex {
public:
    static constexpr std::size_t word_bits = 64;
    // A piece ends within this many bytes of its start: 255 characters, one of
    // them a line feed that may have been a CR LF.
    static constexpr std::size_t reach = max_piece_characters + 1;

    // An empty window: next(0) is 0, its end.
    LineFeedIndex() { words_[0] = 1; }

    // Marks the line feeds of bytes[0, length), and the window's end at
    // `length` as if a line feed stood there; no byte past `length` is read.
    void mark(const unsigned char* bytes, std::size_t length);
    // mark() eight bytes at a time in a word, on any machine; mark() itself
    // where the machine has no SSE2. The tests hold the two to the same bits.
    void mark_word_wide(const unsigned char* bytes, std::size_t length);

    // The first line feed at or after `from`, or the window's end, whichever
    // comes first, when one of them lies before from + reach; otherwise a
    // position at or past from + reach. `from` must not lie past the window's end.
    [[gnu::always_inline]] std::size_t next(std::size_t from) const {
        std::size_t word = from / word_bits;
        const std::uint64_t ahead = words_[word] >> (from % word_bits);
        const std::uint64_t after = words_[word + 1];
        // Whether a line ends in this word or in the next is as good as random
        // from piece to piece: the two are chosen between without a branch.
        // The next word is chosen only where this one holds no mark, and then
        // the window's end lies after it; the top bit added to each only keeps
        // a count of trailing zeros from ever meeting a zero word.
        if ((ahead | after) != 0) {
            constexpr std::uint64_t top = std::uint64_t{1} << (word_bits - 1);
            const std::size_t in_this = from + static_cast<std::size_t>(std::countr_zero(ahead | top));
            const std::size_t in_next =
                (word + 1) * word_bits + static_cast<std::size_t>(std::countr_zero(after | top));
            const std::size_t in_next_only = 0 - static_cast<std::size_t>(ahead == 0);
            return in_this + ((in_next - in_this) & in_next_only);
        }
        // The window's end is marked, so no word after its own is ever read.
        ++word;
        const std::size_t last = (from + reach - 1) / word_bits;
        while (word < last) {
            ++word;
            if (words_[word] != 0)
                return word * word_bits + static_cast<std::size_t>(std::countr_zero(words_[word]));
        }
        return (last + 1) * word_bits;
    }

    // Bit i of word i / 64 is byte i's mark; for the tests.
    std::uint64_t word(std::size_t i) const { return words_[i]; }

private:
    void mark_end(const unsigned char* bytes, std::size_t length, std::size_t blocks);

    // The buffer's words, the end mark's word of a full buffer, and one more
    // that next() may read but never chooses.
    std::uint64_t words_[read_buffer_bytes / word_bits + 2] = {};
};

}  // namespace tapsplit
