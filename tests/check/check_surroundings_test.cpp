// tapsplit-check in hostile surroundings, from outside: an output that takes
// nothing, standard descriptors closed, and names far longer than a line
// buffer or made of control bytes, as the diagnostics must show them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/check_runner.hpp"
#include "example_files.hpp"

namespace tapsplit::testing {
namespace {

namespace fs = std::filesystem;

std::string repeated(const std::string& text, int count) {
    std::string whole;
    for (int i = 0; i < count; ++i) whole += text;
    return whole;
}

#ifndef _WIN32
const std::string cannot_write = "tapsplit-check: cannot write to standard output\n";

// A verdict that never reached the user is no verdict: every way the check
// writes to its standard output ends with status 3 when the output takes
// nothing, with one line on standard error.
TEST(CheckOutput, FullOutputIsACheckThatCouldNotRun) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    ScratchFolder folder;
    write_file(folder / "in.txt", four_tap_example);
    write_file(folder / "in.rad2", radix2_lines(four_tap_example_lines));
    const std::vector<std::string> runs[] = {{"in.txt"}, {"in.txt", "in.rad2"}, {"--help"}, {"--version"}};
    for (const std::vector<std::string>& words : runs) {
        SCOPED_TRACE(words[0] + (words.size() > 1 ? " " + words[1] : ""));
        Surroundings surroundings;
        surroundings.output_file = "/dev/full";
        const ProcessResult result = run_binary_in(TAPSPLIT_CHECK_BINARY, words, folder.path(), surroundings);
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(result.err, cannot_write);
    }
}

// Started without standard output, the check must not take that number for
// its copy of a pipe and read its own summary back as the source.
TEST(CheckOutput, ClosedOutputKeepsThePipesCopyClean) {
    ScratchFolder folder;
    write_file(folder / "in.rad2", radix2_lines(four_tap_example_lines));
    Surroundings surroundings;
    surroundings.input = &four_tap_example;
    surroundings.close_output = true;
    const ProcessResult result =
        run_binary_in(TAPSPLIT_CHECK_BINARY, {"-", "in.rad2"}, folder.path(), surroundings);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
}
#endif

struct LongName {
    const char* name;
    std::vector<std::string> folders;  // from the scratch folder down
    std::string shown_path;  // the folders as a diagnostic shows them, with a slash after each
};

// Every line whole, with its line end, whatever the names: a diagnostic cut at
// a buffer's size would run into the next one, or lose its line end.
TEST(CheckNames, LongAndControlByteNamesComeOutWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "no Windows name holds a control byte, and these paths are far beyond MAX_PATH";
#else
    const LongName cases[] = {
        {"a path of 2,066 bytes", std::vector<std::string>(10, std::string(205, 'd')),
         repeated(std::string(205, 'd') + "/", 10)},
        {"a path of 753 control bytes",
         {std::string(250, '\x01'), std::string(250, '\x02'), std::string(250, '\x1b')},
         repeated("\\x01", 250) + "/" + repeated("\\x02", 250) + "/" + repeated("\\x1B", 250) + "/"},
    };
    for (const LongName& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        fs::path deep = folder.path();
        std::string path;
        for (const std::string& part : c.folders) {
            deep /= part;
            path += part + "/";
        }
        fs::create_directories(deep);
        write_file(deep / "in.txt", "1,5\n2\n");
        write_file(deep / "in.rad2", "1,5\n2\n3\n");
        const std::string source = c.shown_path + "in.txt";
        const std::string radix2 = c.shown_path + "in.rad2";
        const ProcessResult result = run_check({path + "in.txt", path + "in.rad2"}, folder.path());
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(
            result.out,
            native(source +
                   ":1: warning: a decimal comma? \"1,5\" reads as 1.000000000e+000; write a point as the "
                   "decimal separator\n" +
                   source +
                   ": summary: 2 taps, 1 warning, 0 errors: tapsplit converts this file (status 0)\n" +
                   radix2 +
                   ":1: error: not a number in the form tapsplit writes: even-tap section, tap 0 from " +
                   source + ":1; tapsplit writes \"1.000000000e+000 \\r\\n\", the file has \"1,5\\n\"\n" +
                   radix2 + ": summary: differs from what tapsplit writes from " + source + "\n"));
    }
#endif
}

}  // namespace
}  // namespace tapsplit::testing
