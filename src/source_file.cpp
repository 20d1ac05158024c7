/*
 * Opens a source by name for binary reading, refuses folders, and gives a source that is not a
 * regular file, such as a pipe, a temporary file for its copy. Closing releases both streams and
 * clears the struct, so closing again does nothing. Two names count as one file when device and
 * inode numbers agree.
 */
#include "source_file.hpp"

#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <io.h>
#define fileno _fileno
#endif

namespace tapsplit {
namespace {

bool describe(std::FILE* file, struct stat& status) { return fstat(fileno(file), &status) == 0; }

}  // namespace

bool open_source(const char* name, SourceFile& source) {
    // Cleared first, so that each false return leaves no stream in it.
    source = SourceFile{};
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) return false;
    struct stat status {};
    if (!describe(file, status) || S_ISDIR(status.st_mode)) {
        std::fclose(file);
        return false;
    }
    source.file = file;
    if (!S_ISREG(status.st_mode)) {
        source.spool = std::tmpfile();
        if (source.spool == nullptr) {
            close_source(source);
            return false;
        }
    }
    return true;
}

void close_source(SourceFile& source) {
    if (source.spool != nullptr) std::fclose(source.spool);
    if (source.file != nullptr) std::fclose(source.file);
    source = SourceFile{};
}

bool is_same_file(const SourceFile& source, const char* destination_name) {
    struct stat read_from {};
    struct stat destination {};
    if (!describe(source.file, read_from) || !S_ISREG(read_from.st_mode)) return false;
    if (stat(destination_name, &destination) != 0) return false;
    return read_from.st_dev == destination.st_dev && read_from.st_ino == destination.st_ino;
}

}  // namespace tapsplit
