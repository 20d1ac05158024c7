#include "core/text_output.hpp"

#include <cstring>

namespace tapsplit {
namespace {

std::size_t write_to_file(void* context, const char* bytes, std::size_t count) {
    return std::fwrite(bytes, 1, count, static_cast<std::FILE*>(context));
}

}  // namespace

TextOutput::TextOutput(std::FILE* file) : sink_(write_to_file), context_(file), file_(file) {
    std::setvbuf(file, nullptr, _IONBF, 0);
}

TextOutput::TextOutput(Sink sink, void* context) : sink_(sink), context_(context) {}

void TextOutput::write_block() {
    if (bytes_ != 0 && sink_(context_, buffer_, bytes_) != bytes_) failed_ = true;
    bytes_ = 0;
    characters_ = 0;
}

void TextOutput::write(const char* text, std::size_t length) {
    while (length > 0) {
        std::size_t take = block_characters - characters_;
        if (take > length) take = length;
        // Copy up to each line feed in one go; the CR goes in front of it.
        const char* end = text + take;
        for (const char* p = text; p < end;) {
            const char* feed =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            const char* stop = feed != nullptr ? feed : end;
            std::memcpy(buffer_ + bytes_, p, static_cast<std::size_t>(stop - p));
            bytes_ += static_cast<std::size_t>(stop - p);
            if (feed == nullptr) break;
            buffer_[bytes_++] = '\r';
            buffer_[bytes_++] = '\n';
            p = feed + 1;
        }
        characters_ += take;
        text += take;
        length -= take;
        if (characters_ == block_characters) write_block();
    }
}

// The line and its line feed leave at least one character of the block free,
// so the block is never full after end_line(); its bytes, at most two a
// character, have room too.
char* TextOutput::line_room(std::size_t longest) {
    return longest + 1 < block_characters - characters_ ? buffer_ + bytes_ : nullptr;
}

void TextOutput::end_line(std::size_t length) {
    bytes_ += length;
    buffer_[bytes_++] = '\r';
    buffer_[bytes_++] = '\n';
    characters_ += length + 1;
}

void TextOutput::took_crlf_line(std::size_t bytes) {
    bytes_ += bytes;
    characters_ += bytes - 1;
}

bool TextOutput::close() {
    write_block();
    if (file_ != nullptr) {
        if (std::fclose(file_) != 0) failed_ = true;
        file_ = nullptr;
    }
    return !failed_;
}

}  // namespace tapsplit
