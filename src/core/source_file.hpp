// Opening the direct coefficient file. The converter reads its source four
// times from the first byte; a source that cannot be read again (a pipe, a
// terminal) is copied to an unnamed temporary file as the first pass reads it.
#pragma once

#include <cstdio>

namespace tapsplit {

struct SourceFile {
    std::FILE* file = nullptr;
    std::FILE* spool = nullptr;  // the copy, for a source that cannot be rewound
    bool on_disk = false;  // a file on a disk, read again from its first byte and always to its end
};

// How often the caller reads the source from its first byte: a source read
// once needs no copy, whatever its kind.
enum class Reading { again, once };

// Opens `name` for reading in binary mode. False when it cannot be opened, is
// a folder, or needs a copy that cannot be made.
bool open_source(const char* name, SourceFile& source, Reading reading = Reading::again);

// Takes `file`, already open for reading in binary mode (standard input, say),
// as the source. False when it is a folder, its kind cannot be told, or it
// needs a copy that cannot be made; the file then stays the caller's.
bool take_source(std::FILE* file, SourceFile& source, Reading reading = Reading::again);

// Closes the source and its copy; the result does not matter to the run.
void close_source(SourceFile& source);

}  // namespace tapsplit
