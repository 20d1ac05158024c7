// What the converter asks the system about its files, in the converter's own
// terms; each platform answers in a file of its own.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Where read_some() reads `file` next, counted in bytes from its first; 0 for
// a file that has no position (a pipe, a terminal).
std::uint64_t position_of(std::FILE* file);

// Sets the position read_some() reads from to `offset`. False when the file
// cannot be positioned.
bool seek_to(std::FILE* file, std::uint64_t offset);

// Which file an open file or a name is, where two names of it would meet:
// reading one while the other is written, or the same bytes read through two
// names as if they were two files. A file on a disk has one, and so do a
// FIFO, a pipe and a socket where the system gives them one (POSIX; on
// Windows only files on a disk). A terminal or another device has none: it is
// read and written under one name as it is meant to be.
struct FileIdentity {
    bool known = false;
    std::uint64_t device = 0;
    std::uint64_t number = 0;
};

FileIdentity identity_of(std::FILE* file);
// Looks the name up without opening it for reading or writing, so that a FIFO
// named is not waited on.
FileIdentity identity_of(const char* name);

// A new file in the folder of `name`, open for writing in binary mode, under a
// name of its own that is put in `temporary`; null when none can be made. It
// gets the permissions `name` has, or those of a new file where there is none.
std::FILE* open_beside(const std::string& name, std::string& temporary);

// Puts the file `temporary` in the place of `name` in one step, so that
// `name` is at every moment either the old file or the whole new one. False
// when the system refuses.
bool replace_with(const std::string& temporary, const std::string& name);

}  // namespace tapsplit::platform
