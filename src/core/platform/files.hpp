// What the converter asks the system about its files, in the converter's own
// terms; each platform answers in a file of its own.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace tapsplit::platform {

enum class FileKind {
    folder,  // never a source
    rereadable,  // a file on a disk: can be read again from its first byte
    read_once,  // a pipe, a terminal, a device: read it once and keep a copy
    unknown,  // the system could not tell
};

FileKind kind_of(std::FILE* file);

// An unnamed scratch file, open for writing and reading in binary mode, that
// goes away when it is closed and that no other user can open; null when none
// can be made. On POSIX systems it is made in TMPDIR when that is set and not
// empty, else in the system's temporary folder.
std::FILE* open_scratch_file();

// Reads up to `size` bytes of `file` with one read call of the system, below
// the C library's buffering: from a terminal that is one line, and the first
// end-of-file typed is the end. 0 at the end of the file and on a failure.
// Whatever was written to `file` through the C library must be flushed first.
std::size_t read_some(std::FILE* file, unsigned char* buffer, std::size_t size);

// Sets the position read_some() reads from to the first byte. False when the
// file cannot be rewound.
bool rewind_file(std::FILE* file);

// True when `name` is the disk file that `file` reads (by file identity, so
// other spellings and links of it count).
bool is_file_named(std::FILE* file, const char* name);

// A new file in the folder of `name`, open for writing in binary mode, under a
// name of its own that is put in `temporary`; null when none can be made. It
// gets the permissions `name` has, or those of a new file where there is none.
std::FILE* open_beside(const std::string& name, std::string& temporary);

// Puts the file `temporary` in the place of `name` in one step, so that
// `name` is at every moment either the old file or the whole new one. False
// when the system refuses.
bool replace_with(const std::string& temporary, const std::string& name);

}  // namespace tapsplit::platform
