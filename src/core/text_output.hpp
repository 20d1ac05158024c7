// The output side of the radix-2 coefficient file: text goes out in blocks of
// 64 KiB characters (counted before each line feed becomes CR LF), the rest at
// the close, never a line on its own; every refused or short write is
// remembered, so that a part of the output lost on the way can never end as a
// good run.
#pragma once

#include <cstddef>
#include <cstdio>

#include "core/limits.hpp"

namespace tapsplit {

class TextOutput {
public:
    // Takes the bytes handed to it and returns how many it took.
    using Sink = std::size_t (*)(void* context, const char* bytes, std::size_t count);

    static constexpr std::size_t block_characters = output_block_characters;

    // Writes to `file` and closes it at close(). The file's own buffering is
    // switched off: the blocks here are the writes the system sees.
    explicit TextOutput(std::FILE* file);
    // Writes to any sink; close() only writes out the rest.
    TextOutput(Sink sink, void* context);

    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    // Appends `text`, each line feed in it as CR LF.
    void write(const char* text, std::size_t length);

    // Room in the block for one line of at most `longest` characters, its line
    // feed not counted, to be written in place and ended with end_line(); null
    // where such a line could fill the block or cross its end, and write()
    // must take it.
    char* line_room(std::size_t longest);

    // Ends the line of `length` characters, none a line feed, written at
    // line_room(), with CR LF: the same as write() of the line and its line
    // feed, without a look for one or a copy.
    void end_line(std::size_t length);

    // Takes the line of `bytes` bytes written at line_room() with its CR LF
    // already at its end, none of the bytes before them a line feed: the same
    // as end_line() of the bytes before the CR.
    void took_crlf_line(std::size_t bytes);

    // Writes out what is held and closes the file. False if any write since
    // the start was refused or short, or the close failed. Once only.
    bool close();

private:
    void write_block();

    Sink sink_;
    void* context_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::size_t characters_ = 0;
    std::size_t bytes_ = 0;
    char buffer_[2 * block_characters] = {};
};

}  // namespace tapsplit
