// Where the reading layer takes its bytes from, as the output layer has a
// sink: a file for the programs, bytes in memory for a caller in the same
// process that has no file to give (a front end in another language).
#pragma once

#include <cstddef>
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
    // Reads `file` with one read call of the system at a time, below the C
    // library's buffering; the file stays the caller's.
    static ByteSource of_file(std::FILE* file);
    static ByteSource of_memory(MemoryBytes& bytes);

    // Up to `size` bytes; 0 at the end of the data and on a failure.
    std::size_t read_some(unsigned char* buffer, std::size_t size) const {
        return read_(context_, buffer, size);
    }
    // Back to the first byte; false when that cannot be done.
    bool rewind() const { return rewind_(context_); }

private:
    using Read = std::size_t (*)(void* context, unsigned char* buffer, std::size_t size);
    using Rewind = bool (*)(void* context);
    ByteSource(Read read, Rewind back, void* context) : read_(read), rewind_(back), context_(context) {}

    Read read_;
    Rewind rewind_;
    void* context_;
};

}  // namespace tapsplit
