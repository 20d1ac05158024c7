// One rule for every file a program is given: two of them must not be one
// file, whatever names lead to it (other spellings, links, /dev/stdin), since
// writing one empties what is read from the other, and a FIFO or a pipe read
// under two names hands each reader part of the bytes. Files on a disk,
// FIFOs, pipes and sockets are told apart by identity; a terminal named twice
// is how a terminal is used and is never refused.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>

namespace tapsplit {

// A file a program is given: `file` when it is open already, otherwise only
// its `name` (a file still to be written, which must not be opened yet).
struct GivenFile {
    const char* name = nullptr;
    std::FILE* file = nullptr;
};

// True when `a` and `b` are one file.
bool is_same_file(const GivenFile& a, const GivenFile& b);

// The first of `files` that is one file with an earlier one, and that earlier one.
struct SharedFile {
    std::size_t earlier;
    std::size_t later;
};
std::optional<SharedFile> first_shared_file(std::span<const GivenFile> files);

}  // namespace tapsplit
