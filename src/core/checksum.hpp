// A checksum of the bytes one pass reads, so that a source rewritten between
// passes is caught even when its length and its line count stay the same.
// Any split of the same bytes into buffers gives the same value, so a pass
// over a pipe and the passes over its copy can be compared.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tapsplit {

class Checksum {
public:
    // Takes `count` more bytes.
    void fold(const unsigned char* bytes, std::size_t count);

    // Of every byte taken so far, their count included.
    std::uint64_t value() const;
    std::uint64_t length() const { return length_; }

    friend bool operator==(const Checksum& a, const Checksum& b) {
        return a.length_ == b.length_ && a.value() == b.value();
    }

private:
    static constexpr std::size_t lane_count = 8;

    // The word of eight bytes whose first byte is byte 8 * `index` of all.
    void fold_word(std::uint64_t word, std::uint64_t index);

    // Words of eight bytes go to the lanes in turn, so that the multiplies of
    // one lane need not wait for those of the others.
    std::uint64_t lanes_[lane_count] = {0x243F6A8885A308D3U, 0x13198A2E03707344U, 0xA4093822299F31D0U,
                                        0x082EFA98EC4E6C89U, 0x452821E638D01377U, 0xBE5466CF34E90C6CU,
                                        0xC0AC29B7C97C50DDU, 0x3F84D5B5B5470917U};
    std::uint64_t tail_ = 0;  // the bytes after the last whole word, the first lowest
    std::uint64_t length_ = 0;
};

}  // namespace tapsplit
