// Whole files in and out for the front ends, which report a failure in their
// own language with the system's reason (errno).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tapsplit::frontend {

// Reads the whole file into `bytes`, or its first `most` bytes when it holds
// more (a device such as /dev/zero never ends); 0, or the errno of the
// failure.
int read_whole_file(const char* path, std::string& bytes, std::size_t most = SIZE_MAX);

// Writes `bytes` into the file in place, creating it or emptying it first: no
// new file is put in its place, so that its hard links, owner and permissions
// stay. 0, or the errno of the first failure (the file may then hold part of
// the bytes).
int write_whole_file(const char* path, std::string_view bytes);

}  // namespace tapsplit::frontend
