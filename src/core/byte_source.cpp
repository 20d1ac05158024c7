/*
 * Puts an open file and a block of memory behind the same pair of functions, read and rewind, with
 * a context pointer and the position to rewind to. The FILE or MemoryBytes is only pointed to, so
 * it must outlive the source.
 */
#include "core/byte_source.hpp"

#include <cstring>

#include "core/platform/files.hpp"

namespace tapsplit {
namespace {

std::size_t read_file(void* context, unsigned char* buffer, std::size_t size) {
    return platform::read_some(static_cast<std::FILE*>(context), buffer, size);
}

bool rewind_file(void* context, std::uint64_t start) {
    return platform::seek_to(static_cast<std::FILE*>(context), start);
}

std::size_t read_memory(void* context, unsigned char* buffer, std::size_t size) {
    MemoryBytes& bytes = *static_cast<MemoryBytes*>(context);
    const std::size_t left = bytes.size - bytes.position;
    std::size_t take = size < left ? size : left;
    // A nonzero cap makes reads short: 10 bytes with a cap of 4 come as 4, 4, 2, then 0.
    if (bytes.most_per_read != 0 && take > bytes.most_per_read) take = bytes.most_per_read;
    if (take > 0) std::memcpy(buffer, bytes.data + bytes.position, take);
    bytes.position += take;
    return take;
}

bool rewind_memory(void* context, std::uint64_t start) {
    static_cast<MemoryBytes*>(context)->position = static_cast<std::size_t>(start);
    return true;
}

}  // namespace

// Rewinding returns to where the file stands now, which need not be its beginning.
ByteSource ByteSource::of_file(std::FILE* file) { return of_file(file, platform::position_of(file)); }

ByteSource ByteSource::of_file(std::FILE* file, std::uint64_t start) {
    return {read_file, rewind_file, file, start};
}

ByteSource ByteSource::of_memory(MemoryBytes& bytes) {
    return {read_memory, rewind_memory, &bytes, bytes.position};
}

}  // namespace tapsplit
