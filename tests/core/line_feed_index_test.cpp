// The line-feed index against a byte-by-byte search: both ways of marking, on
// buffers of every length around the word and block edges and on seeded
// random buffers up to the read buffer's size, and next() from every position.
#include "core/line_feed_index.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "numtext/test_support.hpp"

namespace tapsplit {
namespace {

using testing::scaled_count;

// The first line feed at or after `from` in bytes[0, length), or `length`.
std::size_t first_feed(const std::vector<unsigned char>& bytes, std::size_t length, std::size_t from) {
    while (from < length && bytes[from] != '\n') ++from;
    return from;
}

// What next() may answer: the first line feed or the window's end when it
// lies within reach, and any position from the reach's end on otherwise.
void expect_next_agrees(const LineFeedIndex& index, const std::vector<unsigned char>& bytes,
                        std::size_t length, const char* how) {
    for (std::size_t from = 0; from <= length; ++from) {
        const std::size_t expected = first_feed(bytes, length, from);
        const std::size_t got = index.next(from);
        if (expected < from + LineFeedIndex::reach) {
            ASSERT_EQ(got, expected) << how << ", length " << length << ", from " << from;
        } else {
            ASSERT_GE(got, from + LineFeedIndex::reach) << how << ", length " << length << ", from " << from;
        }
    }
}

void expect_marks_agree(const std::vector<unsigned char>& bytes, std::size_t length) {
    // Bytes past `length` are never marked, whatever they hold.
    LineFeedIndex index;
    index.mark(bytes.data(), length);
    LineFeedIndex word_wide;
    word_wide.mark_word_wide(bytes.data(), length);
    for (std::size_t i = 0; i <= length; ++i) {
        const bool marked = i == length || bytes[i] == '\n';
        const std::uint64_t bit = std::uint64_t{1} << (i % LineFeedIndex::word_bits);
        ASSERT_EQ((index.word(i / LineFeedIndex::word_bits) & bit) != 0, marked)
            << "length " << length << ", byte " << i;
        ASSERT_EQ((word_wide.word(i / LineFeedIndex::word_bits) & bit) != 0, marked)
            << "word-wide, length " << length << ", byte " << i;
    }
    for (std::size_t w = 0; w <= length / LineFeedIndex::word_bits; ++w) {
        ASSERT_EQ(index.word(w), word_wide.word(w)) << "length " << length << ", word " << w;
    }
    expect_next_agrees(index, bytes, length, "marked");
    expect_next_agrees(word_wide, bytes, length, "word-wide");
}

// Bytes that are line feeds with the given odds in 1000, the rest near them
// in value (CR, 0x0B, 0x8A, 0x09), which a faulty byte test would take for them.
std::vector<unsigned char> random_bytes(std::mt19937_64& random, std::size_t size, unsigned per_thousand) {
    const unsigned char others[] = {'\r', 0x0B, 0x8A, 0x09, '0', 0x00, 0xFF, 0x1A};
    std::vector<unsigned char> bytes(size);
    for (unsigned char& byte : bytes) {
        byte = random() % 1000 < per_thousand ? '\n' : others[random() % sizeof others];
    }
    return bytes;
}

TEST(LineFeedIndex, EveryLengthAroundTheWordAndBlockEdges) {
    std::mt19937_64 random(18);
    for (std::size_t length = 0; length <= 200; ++length) {
        for (const unsigned odds : {0U, 20U, 300U, 1000U}) {
            // One byte more than marked, a line feed, which must stay unmarked.
            std::vector<unsigned char> bytes = random_bytes(random, length + 1, odds);
            bytes[length] = '\n';
            ASSERT_NO_FATAL_FAILURE(expect_marks_agree(bytes, length)) << "odds " << odds;
        }
    }
}

TEST(LineFeedIndex, SeededBuffersUpToAWholeReadBuffer) {
    std::mt19937_64 random(1802);
    const long buffers = scaled_count(60);
    for (long n = 0; n < buffers; ++n) {
        const std::size_t length =
            n == 0 ? read_buffer_bytes : static_cast<std::size_t>(random() % (read_buffer_bytes + 1));
        const unsigned odds = static_cast<unsigned>(random() % 4 == 0 ? random() % 1000 : random() % 60);
        ASSERT_NO_FATAL_FAILURE(expect_marks_agree(random_bytes(random, length, odds), length))
            << "buffer " << n << ", odds " << odds;
    }
}

TEST(LineFeedIndex, MarkingAgainForgetsTheLastBuffer) {
    const std::vector<unsigned char> feeds(300, '\n');
    const std::vector<unsigned char> none(300, 'x');
    LineFeedIndex index;
    EXPECT_EQ(index.next(0), 0U);
    index.mark(feeds.data(), feeds.size());
    EXPECT_EQ(index.next(5), 5U);
    index.mark(none.data(), 10);
    EXPECT_EQ(index.next(0), 10U);
    index.mark(none.data(), 0);
    EXPECT_EQ(index.next(0), 0U);
}

}  // namespace
}  // namespace tapsplit
