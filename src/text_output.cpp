/*
 * Gathers text in a block, writes each line feed as CR LF and passes every full block to the sink,
 * here fwrite on an unbuffered file. A short write sets failed_, but later blocks are still tried.
 * close writes the partly filled last block and reports any failure.
 */
#include "text_output.hpp"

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
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == '\n') buffer_[bytes_++] = '\r';
        buffer_[bytes_++] = text[i];
        // A line feed counts once but takes two bytes, so buffer_ needs room for twice
        // block_characters.
        if (++characters_ == block_characters) write_block();
    }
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
