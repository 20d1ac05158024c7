// An unnamed scratch file holding given bytes, positioned at its first byte,
// for in-process tests of the reading and writing layers.
#pragma once

#include <cstdio>
#include <string>

#include "core/platform/files.hpp"

namespace tapsplit::testing {

inline std::FILE* file_holding(const std::string& bytes) {
    std::FILE* file = platform::open_scratch_file();
    if (file == nullptr) return nullptr;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

}  // namespace tapsplit::testing
