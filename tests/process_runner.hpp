// Runs the built program as a user would: in a folder of its own, with its
// standard streams captured byte for byte.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tapsplit::testing {

struct ProcessResult {
    int status = -1;  // the exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Starts the program with `arguments` (after its own name) in `folder`. With
// `input`, standard input is a pipe fed with those bytes; otherwise it is empty.
ProcessResult run_program(const std::vector<std::string>& arguments,
                          const std::filesystem::path& folder, const std::string* input = nullptr);

// A fresh scratch folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

}  // namespace tapsplit::testing
