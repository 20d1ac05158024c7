#include "core/text_input.hpp"

#include <cstring>

namespace tapsplit {
namespace {

constexpr int end_of_data = -1;
constexpr unsigned char ctrl_z = 0x1A;

// How many bytes of `run` come before its first CR.
std::size_t before_cr(const unsigned char* run, std::size_t span) {
    if (const void* cr = std::memchr(run, '\r', span)) {
        span = static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - run);
    }
    return span;
}

}  // namespace

const char* zero_ended(const PieceText& piece, LineBuffer& line) {
    if (piece.text != line.text) {
        std::memcpy(line.text, piece.text, piece.length);
        line.text[piece.length] = '\0';
    }
    return line.text;
}

TextInput::TextInput(std::FILE* file) : source_(ByteSource::of_file(file)) {}

TextInput::TextInput(const ByteSource& source) : source_(source) {}

void TextInput::copy_to(std::FILE* spool) { spool_ = spool; }

void TextInput::stop_copying() { spool_failed_ = true; }

bool TextInput::refill() {
    if (ended_) return false;
    if (ctrl_z_ahead_) {
        // Nothing from the first Ctrl-Z on is data, in any pass.
        ended_ = true;
        ctrl_z_seen_ = true;
        return false;
    }
    taken_before_ += length_;
    position_ = 0;
    // One read call of the system at a time: a terminal hands over a line per
    // call, and one end-of-file typed ends the data.
    length_ = source_.read_some(buffer_, sizeof buffer_);
    filled_ = length_;
    if (length_ == 0) {
        // End of file and a read error alike end the data.
        ended_ = true;
        line_feeds_.mark(buffer_, 0);
        return false;
    }
    if (spool_ != nullptr && !spool_failed_ && std::fwrite(buffer_, 1, length_, spool_) != length_) {
        spool_failed_ = true;
    }
    // Only the data counts, in the checksum as in the pieces: nothing from
    // the first Ctrl-Z on.
    if (const void* z = std::memchr(buffer_, ctrl_z, length_)) {
        length_ = static_cast<std::size_t>(static_cast<const unsigned char*>(z) - buffer_);
        ctrl_z_ahead_ = true;
    }
    checksum_.fold(buffer_, length_);
    line_feeds_.mark(buffer_, length_);
    return true;
}

int TextInput::peek_byte() {
    if (position_ == length_ && !refill()) return end_of_data;
    return buffer_[position_];
}

int TextInput::next_byte() {
    const int byte = peek_byte();
    if (byte != end_of_data) ++position_;
    return byte;
}

bool TextInput::read_piece(LineBuffer& line) { return copy_piece(line) > 0; }

bool TextInput::next_piece_across(LineBuffer& line, PieceText& piece) {
    // At the end of the buffer, the next one may hold the whole piece.
    if (position_ == length_ && refill() && piece_in_place(piece)) return true;
    piece.length = copy_piece(line);
    piece.text = line.text;
    return piece.length > 0;
}

std::size_t TextInput::copy_piece(LineBuffer& line) {
    std::size_t count = 0;
    while (count < LineBuffer::capacity) {
        if (position_ == length_ && !refill()) break;
        // Copy up to the line feed in one run; a CR needs a look of its own.
        const unsigned char* run = buffer_ + position_;
        std::size_t span = length_ - position_;
        if (span > LineBuffer::capacity - count) span = LineBuffer::capacity - count;
        const void* feed = std::memchr(run, '\n', span);
        if (feed != nullptr)
            span = static_cast<std::size_t>(static_cast<const unsigned char*>(feed) - run) + 1;
        span = before_cr(run, span);
        std::memcpy(line.text + count, run, span);
        count += span;
        position_ += span;
        if (count > 0 && line.text[count - 1] == '\n') break;
        if (position_ == length_ || count == LineBuffer::capacity) continue;

        int c = next_byte();
        if (c == end_of_data) break;
        if (c == '\r' && peek_byte() == '\n') c = next_byte();
        line.text[count++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    line.text[count] = '\0';
    return count;
}

bool TextInput::text_follows_end(std::uint64_t most_bytes) {
    if (!ctrl_z_seen_) return false;
    const auto blank = [](unsigned char byte) {
        return byte == ' ' || (byte >= '\t' && byte <= '\r') || byte == ctrl_z;
    };
    // The data itself ended at the Ctrl-Z at position_; the rest of the buffer
    // and of the file are looked at here only.
    for (std::size_t i = position_ + 1; i < filled_; ++i) {
        if (!blank(buffer_[i])) return true;
    }
    unsigned char block[read_buffer_bytes];
    std::uint64_t looked_at = filled_ - position_;
    while (looked_at < most_bytes) {
        const std::uint64_t left = most_bytes - looked_at;
        const std::size_t got =
            source_.read_some(block, left < sizeof block ? static_cast<std::size_t>(left) : sizeof block);
        if (got == 0) break;
        looked_at += got;
        for (std::size_t i = 0; i < got; ++i) {
            if (!blank(block[i])) return true;
        }
    }
    return false;
}

const Checksum& TextInput::checksum_to_end() {
    // The rest of the buffer is folded already, up to a Ctrl-Z in it, where
    // the data ends.
    while (!ended_) {
        position_ = length_;
        refill();
    }
    return checksum_;
}

bool TextInput::rewind() {
    if (spool_ != nullptr) {
        if (std::fflush(spool_) != 0) spool_failed_ = true;
        if (spool_failed_) return false;
        // The copy holds the data from its own first byte.
        source_ = ByteSource::of_file(spool_, 0);
        spool_ = nullptr;
    }
    checksum_ = Checksum{};
    ended_ = false;
    ctrl_z_ahead_ = false;
    ctrl_z_seen_ = false;
    position_ = 0;
    length_ = 0;
    filled_ = 0;
    taken_before_ = 0;
    line_feeds_.mark(buffer_, 0);
    return source_.rewind();
}

}  // namespace tapsplit
