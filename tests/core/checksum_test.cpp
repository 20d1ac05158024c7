// The checksum the passes compare: the same for the same bytes however they
// are split into buffers, and another for any change a rewrite can make.
#include "core/checksum.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace tapsplit {
namespace {

std::uint64_t whole(const std::string& bytes) {
    Checksum sum;
    sum.fold(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return sum.value();
}

// Some coefficient lines, long enough to fill every lane several times.
std::string some_lines() {
    std::string bytes;
    for (int i = 0; i < 40; ++i) bytes += std::to_string(i * 7919 % 1000) + ".25e-3\r\n";
    return bytes;
}

TEST(Checksum, AnySplitGivesTheSameValue) {
    const std::string bytes = some_lines();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::uint64_t expected = whole(bytes);
    // Three parts, cut at every pair of places within the first 80 bytes,
    // so that each part begins and ends in every position of a word and of
    // a round of the lanes.
    for (std::size_t first = 0; first <= 80; ++first) {
        for (std::size_t second = first; second <= 80; ++second) {
            Checksum sum;
            sum.fold(data, first);
            sum.fold(data + first, second - first);
            sum.fold(data + second, bytes.size() - second);
            ASSERT_EQ(sum.value(), expected) << "cut at " << first << " and " << second;
            ASSERT_EQ(sum.length(), bytes.size());
        }
    }
    Checksum bytewise;
    for (std::size_t i = 0; i < bytes.size(); ++i) bytewise.fold(data + i, 1);
    EXPECT_EQ(bytewise.value(), expected);
}

TEST(Checksum, EveryChangeOfARewriteShows) {
    const std::string original = some_lines();
    std::set<std::uint64_t> seen{whole(original)};
    std::size_t changes = 1;
    const auto differs = [&](const std::string& changed) {
        ++changes;
        seen.insert(whole(changed));
        return seen.size() == changes;
    };
    for (std::size_t i = 0; i < original.size(); ++i) {
        for (const int bit : {0x01, 0x10, 0x80}) {
            std::string changed = original;
            changed[i] = static_cast<char>(static_cast<unsigned char>(changed[i]) ^ bit);
            ASSERT_TRUE(differs(changed)) << "bit " << bit << " of byte " << i;
        }
    }
    // The top bit of two words of one lane, a round of the lanes apart: a
    // lane that only multiplied would carry each flip up and out, and the two
    // would cancel.
    std::string top_bits = original;
    top_bits[7] = static_cast<char>(static_cast<unsigned char>(top_bits[7]) ^ 0x80);
    top_bits[71] = static_cast<char>(static_cast<unsigned char>(top_bits[71]) ^ 0x80);
    EXPECT_TRUE(differs(top_bits));
    // Two words swapped, in one lane and in two.
    for (const std::size_t other : {std::size_t{8}, std::size_t{64}}) {
        std::string swapped = original;
        for (std::size_t k = 0; k < 8; ++k) std::swap(swapped[k], swapped[other + k]);
        EXPECT_TRUE(differs(swapped)) << "word 0 swapped with the one at byte " << other;
    }
    // Zero bytes added at the end: only the length tells.
    for (std::size_t zeros = 1; zeros <= 9; ++zeros) {
        EXPECT_TRUE(differs(original + std::string(zeros, '\0'))) << zeros << " zero bytes";
    }
    EXPECT_TRUE(differs(""));
    EXPECT_TRUE(differs(std::string(1, '\0')));
}

}  // namespace
}  // namespace tapsplit
