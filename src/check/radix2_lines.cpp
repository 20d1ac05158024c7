#include "check/radix2_lines.hpp"

#include <climits>
#include <cstring>

namespace tapsplit::check {
namespace {

bool seek(std::FILE* file, std::uint64_t offset) {
    if (offset > static_cast<std::uint64_t>(LONG_MAX)) return false;
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
}

}  // namespace

bool LineCursor::refill() {
    position_ = 0;
    length_ = seek(file_, offset_) ? std::fread(buffer_, 1, sizeof buffer_, file_) : 0;
    offset_ += length_;
    return length_ > 0;
}

bool LineCursor::next(Radix2Line& line) {
    line.kept_length = 0;
    line.length = 0;
    line.has_line_feed = false;
    while (position_ < length_ || refill()) {
        const unsigned char* run = buffer_ + position_;
        std::size_t span = length_ - position_;
        const void* feed = std::memchr(run, '\n', span);
        if (feed != nullptr)
            span = static_cast<std::size_t>(static_cast<const unsigned char*>(feed) - run) + 1;
        const std::size_t room = Radix2Line::kept_capacity - line.kept_length;
        const std::size_t kept = span < room ? span : room;
        std::memcpy(line.kept + line.kept_length, run, kept);
        line.kept_length += kept;
        line.length += span;
        position_ += span;
        if (feed != nullptr) {
            line.has_line_feed = true;
            break;
        }
    }
    return line.length > 0;
}

Radix2Layout measure_radix2(std::FILE* file, std::uint64_t first, std::uint64_t second) {
    Radix2Layout layout;
    unsigned char block[8192];
    std::uint64_t offset = 0;
    bool found[2] = {first == 0, second == 0};
    bool open_line = false;  // bytes after the last line feed
    if (!seek(file, 0)) return layout;
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        const unsigned char* p = block;
        const unsigned char* const end = block + got;
        while (p < end) {
            const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            if (feed == nullptr) break;
            p = static_cast<const unsigned char*>(feed) + 1;
            ++layout.lines;
            const std::uint64_t start = offset + static_cast<std::uint64_t>(p - block);
            if (!found[0] && layout.lines == first) {
                layout.starts[0] = start;
                found[0] = true;
            }
            if (!found[1] && layout.lines == second) {
                layout.starts[1] = start;
                found[1] = true;
            }
        }
        open_line = block[got - 1] != '\n';
        offset += got;
    }
    if (open_line) ++layout.lines;
    if (!found[0]) layout.starts[0] = offset;
    if (!found[1]) layout.starts[1] = offset;
    return layout;
}

}  // namespace tapsplit::check
