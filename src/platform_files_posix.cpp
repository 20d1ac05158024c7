/*
 * Answers what kind of file a stream reads and whether a name leads to that same file, from the
 * status POSIX reports.
 */
#include <sys/stat.h>
#include <sys/types.h>

#include "platform_files.hpp"

namespace tapsplit::platform {
namespace {

bool describe(std::FILE* file, struct stat& status) { return fstat(fileno(file), &status) == 0; }

}  // namespace

FileKind kind_of(std::FILE* file) {
    struct stat status {};
    if (!describe(file, status)) return FileKind::unknown;
    if (S_ISDIR(status.st_mode)) return FileKind::folder;
    return S_ISREG(status.st_mode) ? FileKind::rereadable : FileKind::read_once;
}

std::FILE* open_scratch_file() { return std::tmpfile(); }

bool is_file_named(std::FILE* file, const char* name) {
    struct stat read_from {};
    struct stat named {};
    if (!describe(file, read_from) || !S_ISREG(read_from.st_mode)) return false;
    if (stat(name, &named) != 0) return false;
    // Inode numbers are unique only within one device, so both must match; stat follows symbolic
    // links, so a link to the source counts.
    return read_from.st_dev == named.st_dev && read_from.st_ino == named.st_ino;
}

}  // namespace tapsplit::platform
