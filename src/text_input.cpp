/*
 * Turns a byte stream into line pieces of at most LineBuffer::capacity characters, reading it
 * block by block. While a spool is set, each block read is also written to it. The next rewind
 * makes that copy the input, so a source that cannot seek can be read again. Ctrl-Z, end of file
 * and a read error end the data alike until the next rewind.
 */
#include "text_input.hpp"

namespace tapsplit {
namespace {

constexpr int end_of_data = -1;
constexpr unsigned char ctrl_z = 0x1A;

}  // namespace

TextInput::TextInput(std::FILE* file) : file_(file) {}

void TextInput::copy_to(std::FILE* spool) { spool_ = spool; }

bool TextInput::refill() {
    if (ended_) return false;
    position_ = 0;
    length_ = std::fread(buffer_, 1, sizeof buffer_, file_);
    if (length_ == 0) {
        // End of file and a read error alike end the data.
        ended_ = true;
        return false;
    }
    if (spool_ != nullptr && std::fwrite(buffer_, 1, length_, spool_) != length_) {
        spool_failed_ = true;
    }
    return true;
}

int TextInput::peek_byte() {
    if (position_ == length_ && !refill()) return end_of_data;
    const unsigned char byte = buffer_[position_];
    if (byte == ctrl_z) {
        // Nothing from the first Ctrl-Z on is data, in any pass.
        ended_ = true;
        length_ = position_;
        return end_of_data;
    }
    return byte;
}

int TextInput::next_byte() {
    const int byte = peek_byte();
    if (byte != end_of_data) ++position_;
    return byte;
}

bool TextInput::read_piece(LineBuffer& line) {
    std::size_t count = 0;
    while (count < LineBuffer::capacity) {
        int c = next_byte();
        if (c == end_of_data) break;
        // CR LF becomes one LF, even when the two bytes fall in different blocks. A CR alone stays
        // text.
        if (c == '\r' && peek_byte() == '\n') c = next_byte();
        line.text[count++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    line.text[count] = '\0';
    return count > 0;
}

bool TextInput::rewind() {
    if (spool_ != nullptr) {
        if (std::fflush(spool_) != 0) spool_failed_ = true;
        if (spool_failed_) return false;
        file_ = spool_;
        spool_ = nullptr;
    }
    ended_ = false;
    position_ = 0;
    length_ = 0;
    return std::fseek(file_, 0, SEEK_SET) == 0;
}

}  // namespace tapsplit
