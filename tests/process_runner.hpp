// Runs the built program as a user would: in a folder of its own, with its
// standard streams captured byte for byte.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <atomic>
#include <thread>
#endif

namespace tapsplit::testing {

struct ProcessResult {
    int status = -1;  // the exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Starts the program with `arguments` (after its own name) in `folder`. With
// `input`, standard input is a pipe fed with those bytes; otherwise it is empty.
ProcessResult run_program(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                          const std::string* input = nullptr);

// run_program for another program of the build, such as tapsplit-check.
ProcessResult run_binary(const std::string& binary, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder, const std::string* input = nullptr);

#ifndef _WIN32
// What the program is started with where run_binary()'s standard streams (the
// output captured, the input fed through a pipe or empty) are not the point.
struct Surroundings {
    const std::string* input = nullptr;  // fed through a pipe
    // Or fed through a pipe set non-blocking, one burst at a time, each once
    // the program has read the one before, so that it meets an empty pipe.
    std::vector<std::string> bursts;
    std::string input_file;  // or this file, read from `input_offset` on
    long input_offset = 0;
    std::string output_file;  // standard output appended to this file instead of captured
    bool close_input = false;  // started without the descriptor at all
    bool close_output = false;
    bool close_errors = false;
    const char* variable = nullptr;  // set to `value` in its environment
    const char* value = nullptr;
    int timeout_seconds = 0;  // killed then, with status -1; 0 waits for ever
    // Or fed through a pipe with `repeated` again and again, `repeated_total`
    // bytes in all, or until the program goes away with 0.
    std::string_view repeated;
    std::size_t repeated_total = 0;
    // The files the program writes may not grow past this (0: no limit); one
    // that would is killed by SIGXFSZ, with status -1.
    unsigned long long file_size_limit = 0;
};

ProcessResult run_binary_in(const std::string& binary, const std::vector<std::string>& arguments,
                            const std::filesystem::path& folder, const Surroundings& surroundings);

// A writer in the background that opens the FIFO at `path` once, writes
// `bytes` and goes away; stopped at the end if no reader ever came.
class FifoFeed {
public:
    FifoFeed(const std::filesystem::path& path, const std::string& bytes);
    ~FifoFeed();
    FifoFeed(const FifoFeed&) = delete;
    FifoFeed& operator=(const FifoFeed&) = delete;

private:
    int writer_;  // the writer's process id
};

// run_program() with one variable of the program's environment set to `value`
// (an empty text too), while the tests' own environment stays as it is.
ProcessResult run_program_with_variable(const std::vector<std::string>& arguments,
                                        const std::filesystem::path& folder, const std::string* input,
                                        const char* variable, const char* value);
ProcessResult run_binary_with_variable(const std::string& binary, const std::vector<std::string>& arguments,
                                       const std::filesystem::path& folder, const std::string* input,
                                       const char* variable, const char* value);
#endif

#ifdef _WIN32
// The command text that hands the program exactly these words: each word with
// a space, a tab or a double quote in it, or none at all, goes in double
// quotes, with the backslashes before a quote doubled.
std::string command_text_for(const std::vector<std::string>& words);

// Starts the program with `command_text` as the whole command line, word 0
// included, exactly as the system hands it over.
ProcessResult run_command_text(const std::string& command_text, const std::filesystem::path& folder,
                               const std::string* input = nullptr);

// A named pipe that hands `bytes` to the first reader that opens it and then
// closes: a source that cannot be read twice.
class PipeFeed {
public:
    explicit PipeFeed(std::string bytes);
    ~PipeFeed();
    PipeFeed(const PipeFeed&) = delete;
    PipeFeed& operator=(const PipeFeed&) = delete;

    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::string bytes_;
    void* pipe_;
    std::atomic<bool> answered_{false};  // the writer has stopped waiting for a reader
    std::thread writer_;
};
#endif

// A fresh scratch folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The file that the program finds by `name`: on Windows a name's bytes
    // are read in the system's ANSI code page, as the program's own opens do.
    std::filesystem::path operator/(const std::string& name) const;

private:
    std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

}  // namespace tapsplit::testing
