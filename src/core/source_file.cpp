/*
 * Both ways in meet in take_source(), which decides by the file's kind whether it is refused, read
 * directly or given a scratch copy.
 */
#include "core/source_file.hpp"

#include "core/platform/files.hpp"

namespace tapsplit {

bool open_source(const char* name, SourceFile& source, Reading reading) {
    source = SourceFile{};
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) return false;
    if (take_source(file, source, reading)) return true;
    // A refused file is still this function's to close.
    std::fclose(file);
    return false;
}

bool take_source(std::FILE* file, SourceFile& source, Reading reading) {
    source = SourceFile{};
    const platform::FileKind kind = platform::kind_of(file);
    if (kind == platform::FileKind::folder || kind == platform::FileKind::unknown) return false;
    source.on_disk = kind == platform::FileKind::rereadable;
    if (kind == platform::FileKind::read_once && reading == Reading::again) {
        source.spool = platform::open_scratch_file();
        if (source.spool == nullptr) return false;
    }
    // Set last, so a refused file is never in source and close_source() cannot close the caller's
    // stream.
    source.file = file;
    return true;
}

void close_source(SourceFile& source) {
    if (source.spool != nullptr) std::fclose(source.spool);
    if (source.file != nullptr) std::fclose(source.file);
    // With both pointers null again, a second call closes nothing.
    source = SourceFile{};
}

}  // namespace tapsplit
