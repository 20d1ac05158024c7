// Where the reading layer takes its bytes from, as the output layer has a
// sink: a file for the programs, bytes in memory for a caller in the same
// process that has no file to give (a front end in another language).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace tapsplit {

// Bytes held by the caller, read from `position` on; they must outlive the
// source that reads them.
struct MemoryBytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
    // When not 0, at most this many bytes a read, as a pipe or a terminal
    // hands them over: pieces then lie across the reading layer's buffers.
    std::size_t most_per_read = 0;
};

class ByteSource {
public:
    using Read = std::size_t (*)(void* context, unsigned char* buffer, std::size_t size);
    // Back to the byte at `start`, where the reading began.
    using Rewind = bool (*)(void* context, std::uint64_t start);

    // A source of the caller's own: `read` and `back` are handed `context`.
    ByteSource(Read read, Rewind back, void* context, std::uint64_t start)
        : read_(read), rewind_(back), context_(context), start_(start) {}

    // Reads `file` with one read call of the system at a time, below the C
    // library's buffering, from where it stands: a standard input that a
    // shell has read a line of is read from there, in every pass. The file
    // stays the caller's.
    static ByteSource of_file(std::FILE* file);
    // The same, rewound to its byte at `start`: for a copy that is read from
    // its first byte whatever position its writing left it at.
    static ByteSource of_file(std::FILE* file, std::uint64_t start);
    static ByteSource of_memory(MemoryBytes& bytes);

    // Up to `size` bytes; 0 at the end of the data and on a failure.
    std::size_t read_some(unsigned char* buffer, std::size_t size) const {
        return read_(context_, buffer, size);
    }
    // Back to where the reading began; false when that cannot be done.
    bool rewind() const { return rewind_(context_, start_); }

private:
    Read read_;
    Rewind rewind_;
    void* context_;
    std::uint64_t start_;
};

}  // namespace tapsplit
