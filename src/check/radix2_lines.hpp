// Reading the radix-2 coefficient file to be compared, line by line, at up
// to three places at once (the starts of its three sections), each with a
// small buffer of its own over one file: memory stays the same whatever the
// file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace tapsplit::check {

// One line of the file: its first bytes, its whole length, its line end.
struct Radix2Line {
    static constexpr std::size_t kept_capacity = 96;
    char kept[kept_capacity] = {};
    std::size_t kept_length = 0;
    std::uint64_t length = 0;
    bool has_line_feed = false;
};

class LineCursor {
public:
    LineCursor(std::FILE* file, std::uint64_t offset) : file_(file), offset_(offset) {}

    // The next line, up to and including its line feed; false at the end of the file.
    bool next(Radix2Line& line);

private:
    bool refill();

    std::FILE* file_;
    std::uint64_t offset_;  // where the next read starts
    std::size_t position_ = 0;
    std::size_t length_ = 0;
    unsigned char buffer_[4096] = {};
};

// The file's line count (a last line without a line end counts) and where
// the lines numbered `first` and `second` (counted from 0) start; the file's
// length when it has fewer lines.
struct Radix2Layout {
    std::uint64_t lines = 0;
    std::uint64_t starts[2] = {};
};
Radix2Layout measure_radix2(std::FILE* file, std::uint64_t first, std::uint64_t second);

}  // namespace tapsplit::check
