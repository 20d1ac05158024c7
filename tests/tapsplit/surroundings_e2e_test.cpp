// The converter in hostile surroundings, from outside: started with its
// standard descriptors closed, and given one pipe or one terminal as both of
// its files. The runs are set up with POSIX calls; Windows has none of these
// surroundings in this form.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "example_files.hpp"
#include "process_runner.hpp"
#include "program_texts.hpp"

namespace tapsplit::testing {
namespace {

namespace fs = std::filesystem;

struct ClosedCase {
    const char* name;
    std::string input;
    bool close_input;
    bool close_output;
    bool close_errors;
    int status;
    std::string destination;
};

// A descriptor the program is started without must not go to the first file
// it opens: its messages would land in the destination or in the copy.
TEST(ClosedStandardDescriptors, MessagesNeverLandInAFile) {
#ifdef _WIN32
    GTEST_SKIP() << "the descriptors are closed with POSIX calls; a Windows program is handed handles";
#else
    const std::string even_and_odd = radix2_lines({"1.000000000e+308", "1.000000000e+308"});
    const ClosedCase cases[] = {
        {"overflow report with standard output and error closed", "1e308\n1e308\n", false, true, true, 132,
         even_and_odd},
        {"overflow report with standard error closed", "1e308\n1e308\n", false, false, true, 132,
         even_and_odd},
        {"all three closed, a good run", four_tap_example, true, true, true, 0,
         radix2_lines(four_tap_example_lines)},
    };
    for (const ClosedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        write_file(folder / "in.txt", c.input);
        Surroundings surroundings;
        surroundings.close_input = c.close_input;
        surroundings.close_output = c.close_output;
        surroundings.close_errors = c.close_errors;
        const ProcessResult result =
            run_binary_in(TAPSPLIT_BINARY, {"in.txt", "out.txt"}, folder.path(), surroundings);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(read_file(folder / "out.txt"), c.destination);
    }
#endif
}

// One pipe named as both files: the output would go back into the pipe, and
// be lost, or fill it and wait for ever. Refused like one file named twice.
TEST(SameFileRule, OnePipeNamedTwiceIsRefused) {
#ifdef _WIN32
    GTEST_SKIP() << "a pipe on Windows has no file identity, and a named pipe takes one client at a time";
#else
    const std::string inputs[] = {four_tap_example, repeated_lines("0.125\n", 32766)};
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.size());
        ScratchFolder folder;
        ASSERT_EQ(mkfifo((folder / "ff").c_str(), 0600), 0);
        Surroundings surroundings;
        surroundings.timeout_seconds = 60;
        {
            const FifoFeed writer(folder / "ff", input);
            const ProcessResult fifo =
                run_binary_in(TAPSPLIT_BINARY, {"ff", "ff"}, folder.path(), surroundings);
            EXPECT_EQ(fifo.status, 1) << "a FIFO";
            EXPECT_EQ(fifo.err, same_file_error) << "a FIFO";
        }
        if (!fs::exists("/dev/stdin")) continue;
        surroundings.input = &input;
        const ProcessResult piped =
            run_binary_in(TAPSPLIT_BINARY, {"/dev/stdin", "/dev/stdin"}, folder.path(), surroundings);
        EXPECT_EQ(piped.status, 1) << "standard input";
        EXPECT_EQ(piped.err, same_file_error) << "standard input";
    }
#endif
}

// Reading a terminal and writing to it is how a terminal is used.
TEST(SameFileRule, TerminalNamedTwiceIsAllowed) {
#ifdef _WIN32
    GTEST_SKIP() << "no pseudo-terminals on Windows";
#else
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0) GTEST_SKIP() << "no pseudo-terminal on this system";
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string name = ptsname(terminal);
    const int keeper = open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(keeper, 0);
    ASSERT_EQ(fcntl(terminal, F_SETFD, FD_CLOEXEC), 0);
    termios settings{};
    ASSERT_EQ(tcgetattr(keeper, &settings), 0);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ASSERT_EQ(tcsetattr(keeper, TCSANOW, &settings), 0);
    const std::string typed = four_tap_example + static_cast<char>(settings.c_cc[VEOF]);
    ASSERT_EQ(write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));

    ScratchFolder folder;
    Surroundings surroundings;
    surroundings.timeout_seconds = 60;
    const ProcessResult result = run_binary_in(TAPSPLIT_BINARY, {name, name}, folder.path(), surroundings);
    close(keeper);
    close(terminal);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
#endif
}

}  // namespace
}  // namespace tapsplit::testing
