#include "core/line_feed_index.hpp"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tapsplit {
namespace {

constexpr std::uint64_t ones = 0x0101010101010101;

// The line feeds among eight bytes, bit i for byte i. A byte is zero after the
// xor exactly where it was a line feed; (x & 7F) + 7F sets a byte's top bit
// exactly where its low seven bits are not all zero, without a carry into the
// next byte, so the top bits left clear are the zero bytes'. The multiplication
// gathers the eight top bits into the top byte, each product term landing on a
// bit of its own.
std::uint64_t line_feeds_of_eight(const unsigned char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const std::uint64_t x = word ^ (ones * '\n');
    const std::uint64_t low = ones * 0x7F;
    const std::uint64_t feeds = ~(((x & low) + low) | x) & (ones * 0x80);
    return ((feeds >> 7) * 0x0102040810204080) >> 56;
}

std::uint64_t line_feeds_of_block_word_wide(const unsigned char* bytes) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i) bits |= line_feeds_of_eight(bytes + 8 * i) << (8 * i);
    return bits;
}

#if defined(__SSE2__)
std::uint64_t line_feeds_of_block_sse2(const unsigned char* bytes) {
    const __m128i feed = _mm_set1_epi8('\n');
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, feed)));
        bits |= std::uint64_t{mask} << (16 * i);
    }
    return bits;
}
#endif

}  // namespace

void LineFeedIndex::mark(const unsigned char* bytes, std::size_t length) {
#if defined(__SSE2__)
    const std::size_t blocks = length / word_bits;
    for (std::size_t i = 0; i < blocks; ++i) words_[i] = line_feeds_of_block_sse2(bytes + i * word_bits);
    mark_end(bytes, length, blocks);
#else
    mark_word_wide(bytes, length);
#endif
}

void LineFeedIndex::mark_word_wide(const unsigned char* bytes, std::size_t length) {
    const std::size_t blocks = length / word_bits;
    for (std::size_t i = 0; i < blocks; ++i) words_[i] = line_feeds_of_block_word_wide(bytes + i * word_bits);
    mark_end(bytes, length, blocks);
}

// The bytes after the last whole block, one at a time, and the window's end.
void LineFeedIndex::mark_end(const unsigned char* bytes, std::size_t length, std::size_t blocks) {
    std::uint64_t bits = 0;
    for (std::size_t i = blocks * word_bits; i < length; ++i)
        bits |= std::uint64_t{bytes[i] == '\n'} << (i % word_bits);
    words_[blocks] = bits | std::uint64_t{1} << (length % word_bits);
}

}  // namespace tapsplit
