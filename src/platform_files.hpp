// What the converter asks the system about its files, in the converter's own
// terms; each platform answers in a file of its own.
#pragma once

#include <cstdio>

namespace tapsplit::platform {

enum class FileKind {
    folder,  // never a source
    rereadable,  // a file on a disk: can be read again from its first byte
    read_once,  // a pipe, a terminal, a device: read it once and keep a copy
    unknown,  // the system could not tell
};

FileKind kind_of(std::FILE* file);

// An unnamed scratch file, open for writing and reading in binary mode, that
// goes away when it is closed; null when none can be made.
std::FILE* open_scratch_file();

// True when `name` is the disk file that `file` reads (by file identity, so
// other spellings and links of it count).
bool is_file_named(std::FILE* file, const char* name);

}  // namespace tapsplit::platform
