#include "core/checksum.hpp"

#include <bit>
#include <cstring>

namespace tapsplit {
namespace {

constexpr std::uint64_t odd_factor = 0x9E3779B97F4A7C15U;

// One step of a lane: a bijection of the lane for a given word, so that a
// change in one word always changes the lane it goes to, whatever follows.
// The rotation brings the high bits the product makes back to the low end.
inline std::uint64_t step(std::uint64_t state, std::uint64_t word) {
    return std::rotl((state ^ word) * odd_factor, 31);
}

// Eight bytes, the first lowest, on any machine: a split of the same bytes
// into other buffers puts the same words into the same lanes.
inline std::uint64_t word_at(const unsigned char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i) swapped = swapped << 8 | ((word >> (8 * i)) & 0xFF);
        word = swapped;
    }
    return word;
}

}  // namespace

void Checksum::fold_word(std::uint64_t word, std::uint64_t index) {
    std::uint64_t& lane = lanes_[index % lane_count];
    lane = step(lane, word);
}

void Checksum::fold(const unsigned char* bytes, std::size_t count) {
    // Finish the word the last buffer began, a byte at a time.
    while (count > 0 && length_ % 8 != 0) {
        tail_ |= std::uint64_t{*bytes++} << (8 * (length_ % 8));
        --count;
        if (++length_ % 8 == 0) {
            fold_word(tail_, length_ / 8 - 1);
            tail_ = 0;
        }
    }
    // Whole words up to the next round of the lanes, then whole rounds.
    for (; count >= 8 && (length_ / 8) % lane_count != 0; bytes += 8, count -= 8, length_ += 8) {
        fold_word(word_at(bytes), length_ / 8);
    }
    // Eight lanes in registers: each multiply waits only for its own lane's
    // last, so the products follow one another as fast as the machine takes them.
    std::uint64_t a = lanes_[0];
    std::uint64_t b = lanes_[1];
    std::uint64_t c = lanes_[2];
    std::uint64_t d = lanes_[3];
    std::uint64_t e = lanes_[4];
    std::uint64_t f = lanes_[5];
    std::uint64_t g = lanes_[6];
    std::uint64_t h = lanes_[7];
    for (; count >= 8 * lane_count; bytes += 8 * lane_count, count -= 8 * lane_count) {
        a = step(a, word_at(bytes));
        b = step(b, word_at(bytes + 8));
        c = step(c, word_at(bytes + 16));
        d = step(d, word_at(bytes + 24));
        e = step(e, word_at(bytes + 32));
        f = step(f, word_at(bytes + 40));
        g = step(g, word_at(bytes + 48));
        h = step(h, word_at(bytes + 56));
        length_ += 8 * lane_count;
    }
    lanes_[0] = a;
    lanes_[1] = b;
    lanes_[2] = c;
    lanes_[3] = d;
    lanes_[4] = e;
    lanes_[5] = f;
    lanes_[6] = g;
    lanes_[7] = h;
    for (; count >= 8; bytes += 8, count -= 8, length_ += 8) fold_word(word_at(bytes), length_ / 8);
    // The rest begins the next word.
    for (std::size_t i = 0; i < count; ++i) tail_ |= std::uint64_t{bytes[i]} << (8 * i);
    length_ += count;
}

std::uint64_t Checksum::value() const {
    // The count first: two texts that differ only in trailing zero bytes of
    // the last word differ in it.
    std::uint64_t sum = step(length_, 0x9216D5D98979FB1BU);
    for (const std::uint64_t lane : lanes_) sum = step(sum, lane);
    sum = step(sum, tail_);
    // Every bit of the last step reaches every bit of the value.
    sum ^= sum >> 29;
    sum *= 0xBF58476D1CE4E5B9U;
    sum ^= sum >> 32;
    return sum;
}

}  // namespace tapsplit
