// A file the checker writes for the user (a repaired source, a converted
// file, a table, a picture): written under a name of its own in the same
// folder and put in place only once it is whole, so that a run that fails
// leaves the old file, or none, and never half a file.
#pragma once

#include <cstdio>
#include <string>

namespace tapsplit::check {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // A file never committed is removed.
    ~OutputFile();

    // Starts the file that will become `name`. False when it cannot be made.
    // With `unbuffered`, for a writer that hands over whole blocks of its
    // own, the stream keeps no buffer: each block is then one write of the
    // system instead of a buffer's worth and the rest (again after restart()).
    bool open(const char* name, bool unbuffered = false);

    // Where its bytes go until commit(); every write failure shows at commit().
    std::FILE* stream() const { return stream_; }

    // Writes out what is held so far, so that the file can be read from its
    // first byte through stream() with the platform's own reads (as the
    // reading layer does) before it is put in place. False when a write failed.
    bool written_out();

    // Writes out what is held, closes the file and puts it in the place of
    // the name. False, with the temporary file removed and the old file (if
    // any) left as it was, when any write, the close or the rename failed,
    // or the name is taken by something other than a regular file.
    bool commit();

    // Gives the file up: removed, the old file left as it was.
    void discard();
    // Gives up what was written and starts the file afresh under the same
    // name. False when the new one cannot be made.
    bool restart() { return open(std::string(name_).c_str(), unbuffered_); }

private:
    std::FILE* stream_ = nullptr;
    std::string name_;
    std::string temporary_;
    bool unbuffered_ = false;
};

}  // namespace tapsplit::check
