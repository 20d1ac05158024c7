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
    bool open(const char* name);

    // Where its bytes go until commit(); every write failure shows at commit().
    std::FILE* stream() const { return stream_; }

    // Writes out what is held, closes the file and puts it in the place of
    // the name. False, with the temporary file removed and the old file (if
    // any) left as it was, when any write, the close or the rename failed,
    // or the name is taken by something other than a regular file.
    bool commit();

    // Gives the file up: removed, the old file left as it was.
    void discard();

private:
    std::FILE* stream_ = nullptr;
    std::string name_;
    std::string temporary_;
};

}  // namespace tapsplit::check
