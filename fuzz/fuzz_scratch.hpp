// The scratch folder a file-level fuzz target runs the programs in: one
// source file that each input is written to and one destination file, made
// once when the target starts and removed when it exits.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_check.hpp"

namespace tapsplit::fuzzing {

struct Scratch {
    std::string folder;
    std::string source;
    std::string destination;
};

inline Scratch& scratch() {
    static Scratch files;
    return files;
}

inline void remove_scratch() {
    std::remove(scratch().source.c_str());
    std::remove(scratch().destination.c_str());
    rmdir(scratch().folder.c_str());
}

// Makes the folder, named after the target, for LLVMFuzzerInitialize.
// Memory-backed where there is such a folder: the converter reads its source
// four times on every input.
inline void make_scratch(const char* name, const char* destination_name) {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/" + name + "-XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    scratch() = Scratch{pattern, pattern + "/in.txt", pattern + "/" + destination_name};
    std::atexit(remove_scratch);
}

inline void write_bytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
    FUZZ_CHECK(std::fclose(file) == 0);
}

}  // namespace tapsplit::fuzzing
