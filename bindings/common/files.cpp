/*
 * Copies whole files between disk and memory through C stdio, handing a failed open, read, write
 * or flush back as an errno value.
 */
#include "files.hpp"

#include <cerrno>
#include <cstdio>

namespace tapsplit::frontend {
namespace {

// errno as the failing call left it, never 0: some failures set none.
int failure() { return errno != 0 ? errno : EIO; }

}  // namespace

int read_whole_file(const char* path, std::string& bytes, std::size_t most) {
    bytes.clear();
    errno = 0;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return failure();
    char block[65536];
    std::size_t got = 0;
    while (bytes.size() < most) {
        // Caps the last request so `bytes` never passes `most`: with 70000, the reads ask for
        // 65536, then 4464.
        const std::size_t room = most - bytes.size();
        got = std::fread(block, 1, room < sizeof block ? room : sizeof block, file);
        if (got == 0) break;
        bytes.append(block, got);
    }
    // Taken before fclose, which ends the stream and may change errno.
    const int error = std::ferror(file) != 0 ? failure() : 0;
    std::fclose(file);
    return error;
}

int write_whole_file(const char* path, std::string_view bytes) {
    errno = 0;
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return failure();
    int error = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) error = failure();
    errno = 0;
    // Closing flushes buffered bytes, so a full disk may show only here; an earlier write error is
    // kept.
    if (std::fclose(file) != 0 && error == 0) error = failure();
    return error;
}

}  // namespace tapsplit::frontend
