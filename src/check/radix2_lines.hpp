// The radix-2 coefficient file read once, line by line, from where it stands:
// a pipe or a device is read as it comes, never copied, and never further than
// the comparison allows, so that a file that does not end (/dev/zero) cannot
// keep the check going.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/byte_source.hpp"
#include "core/limits.hpp"

namespace tapsplit::check {

// One line of the file: its first bytes, its length as read, its line end.
struct Radix2Line {
    static constexpr std::size_t kept_capacity = 96;
    char kept[kept_capacity] = {};
    std::size_t kept_length = 0;
    std::uint64_t length = 0;
    bool has_line_feed = false;
};

class Radix2Reader {
public:
    explicit Radix2Reader(std::FILE* file) : source_(ByteSource::of_file(file)) {}

    Radix2Reader(const Radix2Reader&) = delete;
    Radix2Reader& operator=(const Radix2Reader&) = delete;

    // Lets reading go on up to `bytes` bytes of the file in all.
    void allow(std::uint64_t bytes) { allowed_ = bytes; }

    // Reads on over the first of `count` bytes that the file holds the same,
    // and returns how many those were: fewer at the first byte that differs
    // or where the file, or what may be read, ends.
    std::size_t take_same(const char* bytes, std::size_t count);

    // The rest of the line, up to and including its line feed; a line that
    // reaches the end of what may be read is given as far as it was read.
    // False at the end of the file, or of what may be read, before any byte.
    bool next(Radix2Line& line);

    // True once the file has ended: nothing after what was read.
    bool ended() const { return ended_; }
    // The bytes of the file taken so far by take_same() and next().
    std::uint64_t consumed() const { return taken_ - (length_ - position_); }

    // Appends to `bytes` the file from the next byte not yet taken on, and
    // every byte read from then on, for a reading of its numbers after the
    // comparison.
    void copy_from_here(std::string& bytes);

private:
    bool refill();

    ByteSource source_;
    std::string* copy_ = nullptr;
    std::uint64_t allowed_ = 0;
    std::uint64_t taken_ = 0;  // bytes read from the file
    bool ended_ = false;
    std::size_t position_ = 0;
    std::size_t length_ = 0;
    unsigned char buffer_[read_buffer_bytes] = {};
};

}  // namespace tapsplit::check
