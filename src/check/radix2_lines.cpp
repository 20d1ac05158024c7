/*
 * Serves a file's bytes out of one buffer to two readers that share a position: take_same() steps
 * over bytes equal to the expected ones, and next() takes what is left of the line. Both refill
 * only when the buffer is used up, and refill() stops at the allowance, which starts at 0, so
 * allow() has to be called before any reading.
 */
#include "check/radix2_lines.hpp"

#include <cstring>

namespace tapsplit::check {

bool Radix2Reader::refill() {
    position_ = 0;
    length_ = 0;
    // Stopping at the allowance leaves ended_ as it was; only a read that yields no bytes sets it.
    if (ended_ || taken_ >= allowed_) return false;
    const std::uint64_t left = allowed_ - taken_;
    length_ =
        source_.read_some(buffer_, left < sizeof buffer_ ? static_cast<std::size_t>(left) : sizeof buffer_);
    taken_ += length_;
    ended_ = length_ == 0;
    // copy_from_here() has already appended the unread rest of the buffer, so later blocks go in
    // whole and no byte twice.
    if (copy_ != nullptr) copy_->append(reinterpret_cast<const char*>(buffer_), length_);
    return length_ > 0;
}

void Radix2Reader::copy_from_here(std::string& bytes) {
    bytes.append(reinterpret_cast<const char*>(buffer_) + position_, length_ - position_);
    copy_ = &bytes;
}

bool Radix2Reader::next(Radix2Line& line) {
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
        // Storage stops at 96 bytes while length counts on: a line of 200 bytes gives kept_length
        // 96 and length 200.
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

std::size_t Radix2Reader::take_same(const char* bytes, std::size_t count) {
    std::size_t same = 0;
    while (same < count && (position_ < length_ || refill())) {
        std::size_t span = length_ - position_;
        if (span > count - same) span = count - same;
        const unsigned char* const held = buffer_ + position_;
        if (std::memcmp(held, bytes + same, span) != 0) {
            std::size_t i = 0;
            while (held[i] == static_cast<unsigned char>(bytes[same + i])) ++i;
            // The position stays on the differing byte, so next() starts there.
            position_ += i;
            return same + i;
        }
        position_ += span;
        same += span;
    }
    return same;
}

}  // namespace tapsplit::check
