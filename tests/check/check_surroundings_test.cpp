// tapsplit-check in hostile surroundings, from outside: one file given twice,
// its own output given as the source, a standard input that stands past its
// first byte or hands its bytes over in bursts, an output that takes nothing,
// standard descriptors closed, and names far longer than a line buffer or
// made of control bytes, as the diagnostics must show them.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "check/check_runner.hpp"
#include "example_files.hpp"

namespace tapsplit::testing {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
std::string repeated(const std::string& text, int count) {
    std::string whole;
    for (int i = 0; i < count; ++i) whole += text;
    return whole;
}
#endif

struct SharedCase {
    const char* name;
    std::vector<std::string> words;
    bool output_to_source;  // standard output appended to in.txt
    bool input_from_radix2;  // standard input read from in.rad2
    std::string err;
};

// One rule for every file the check is given, its own standard output
// included: none may be another, whatever the names.
TEST(CheckFiles, OneFileGivenTwiceIsRefused) {
    const std::string usage =
        "Usage: tapsplit-check [OPTION]... [--] SOURCE [RADIX2FILE]\nTry 'tapsplit-check --help'.\n";
    const std::string both_standard_input =
        "tapsplit-check: SOURCE and RADIX2FILE cannot both be standard input\n" + usage;
    const SharedCase cases[] = {
        {"one file named twice",
         {"in.txt", "./in.txt"},
         false,
         false,
         "tapsplit-check: RADIX2FILE ./in.txt is the same file as SOURCE in.txt\n"},
        {"the source is standard output",
         {"in.txt"},
         true,
         false,
         "tapsplit-check: SOURCE in.txt is the same file as standard output\n"},
        {"the radix-2 file is standard output",
         {"in.rad2", "in.txt"},
         true,
         false,
         "tapsplit-check: RADIX2FILE in.txt is the same file as standard output\n"},
        {"the table is standard output",
         {"--response", "in.txt", "in.rad2"},
         true,
         false,
         "tapsplit-check: TSV in.txt is the same file as standard output\n"},
        {"the picture is the source by another name",
         {"--plot", "./in.txt", "in.txt", "in.rad2"},
         false,
         false,
         "tapsplit-check: SVG ./in.txt is the same file as SOURCE in.txt\n"},
        {"the radix-2 file is standard input, the source",
         {"-", "in.rad2"},
         false,
         true,
         "tapsplit-check: RADIX2FILE in.rad2 is the same file as SOURCE -\n"},
        {"- and /dev/stdin", {"-", "/dev/stdin"}, false, false, both_standard_input},
        {"/dev/stdin and -", {"/dev/stdin", "-"}, false, false, both_standard_input},
    };
    for (const SharedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        write_file(folder / "in.txt", four_tap_example);
        write_file(folder / "in.rad2", radix2_lines(four_tap_example_lines));
#ifdef _WIN32
        // Standard streams are set up with POSIX calls.
        if (c.output_to_source || c.input_from_radix2) continue;
        const ProcessResult result = run_check(c.words, folder.path());
#else
        Surroundings surroundings;
        if (c.output_to_source) surroundings.output_file = (folder / "in.txt").string();
        if (c.input_from_radix2) surroundings.input_file = (folder / "in.rad2").string();
        const ProcessResult result =
            run_binary_in(TAPSPLIT_CHECK_BINARY, c.words, folder.path(), surroundings);
#endif
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(result.err, native(c.err));
        EXPECT_EQ(result.out, "");
        // Nothing was read, so nothing was written back.
        EXPECT_EQ(read_file(folder / "in.txt"), four_tap_example);
    }
}

// One FIFO read as two files hands each of them a part of the bytes.
TEST(CheckFiles, OneFifoGivenTwiceIsRefused) {
#ifdef _WIN32
    GTEST_SKIP() << "no FIFOs on Windows, and a pipe there has no file identity";
#else
    ScratchFolder folder;
    ASSERT_EQ(mkfifo((folder / "ff").c_str(), 0600), 0);
    const FifoFeed writer(folder / "ff", four_tap_example);
    Surroundings surroundings;
    surroundings.timeout_seconds = 60;
    const ProcessResult fifo =
        run_binary_in(TAPSPLIT_CHECK_BINARY, {"ff", "ff"}, folder.path(), surroundings);
    EXPECT_EQ(fifo.status, 3);
    EXPECT_EQ(fifo.err, "tapsplit-check: RADIX2FILE ff is the same file as SOURCE ff\n");
#endif
}

// A shell that read a line of the file first (`{ read l; tapsplit-check - x; } < f`)
// leaves standard input past it: every pass reads from there.
TEST(CheckInput, StandardInputIsReadFromWhereItStands) {
#ifdef _WIN32
    GTEST_SKIP() << "standard input is set up with POSIX calls";
#else
    ScratchFolder folder;
    write_file(folder / "in.txt", "header\n" + four_tap_example);
    write_file(folder / "in.rad2", radix2_lines(four_tap_example_lines));
    Surroundings surroundings;
    surroundings.input_file = (folder / "in.txt").string();
    surroundings.input_offset = 7;
    const ProcessResult result =
        run_binary_in(TAPSPLIT_CHECK_BINARY, {"-", "in.rad2"}, folder.path(), surroundings);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "-: summary: 4 taps, 0 warnings, 0 errors: tapsplit converts this file (status 0)\n"
              "in.rad2: summary: matches what tapsplit writes from - (6 lines)\n"
              "in.rad2: summary: the radix-2 file realizes - to within -321.6 dB; no coefficient differs\n");
#endif
}

// A parent that leaves the pipe non-blocking and writes in bursts: an empty
// pipe between two bursts is no end of the data.
TEST(CheckInput, NonBlockingPipeInBurstsIsReadWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "a Windows pipe is read with blocking reads only";
#else
    ScratchFolder folder;
    Surroundings surroundings;
    surroundings.bursts = {"1\n2\n", "3\n"};
    surroundings.timeout_seconds = 60;
    const ProcessResult result = run_binary_in(TAPSPLIT_CHECK_BINARY, {"-"}, folder.path(), surroundings);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(
        result.out,
        "-: error: Error: # of taps and filter coeff. must be even! (3 taps; append one line holding 0, "
        "which leaves the filter's response unchanged)\n"
        "-: summary: 3 taps, 0 warnings, 1 error: tapsplit refuses this file (status 1): Error: # of taps "
        "and filter coeff. must be even!\n");
#endif
}

#ifndef _WIN32
const std::string cannot_write = "tapsplit-check: cannot write to standard output\n";
#endif

// A verdict that never reached the user is no verdict: every way the check
// writes to its standard output ends with status 3 when the output takes
// nothing, with one line on standard error.
TEST(CheckOutput, FullOutputIsACheckThatCouldNotRun) {
#ifdef _WIN32
    GTEST_SKIP() << "no /dev/full on Windows: nothing else gives a full disk on demand";
#else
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
#endif
}

// Started without standard output, the check must not take that number for
// its copy of a pipe and read its own summary back as the source.
TEST(CheckOutput, ClosedOutputKeepsThePipesCopyClean) {
#ifdef _WIN32
    GTEST_SKIP() << "the descriptor is closed with POSIX calls; a Windows program is handed handles";
#else
    ScratchFolder folder;
    write_file(folder / "in.rad2", radix2_lines(four_tap_example_lines));
    Surroundings surroundings;
    surroundings.input = &four_tap_example;
    surroundings.close_output = true;
    const ProcessResult result =
        run_binary_in(TAPSPLIT_CHECK_BINARY, {"-", "in.rad2"}, folder.path(), surroundings);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
#endif
}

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
        std::string expected = source;
        expected +=
            ":1: warning: a decimal comma? \"1,5\" reads as 1.000000000e+000; write a point as the decimal "
            "separator\n";
        expected += source;
        expected += ": summary: 2 taps, 1 warning, 0 errors: tapsplit converts this file (status 0)\n";
        expected += radix2;
        expected += ":1: error: not a number in the form tapsplit writes: even-tap section, tap 0 from ";
        expected += source;
        expected += ":1; tapsplit writes \"1.000000000e+000 \\r\\n\", the file has \"1,5\\n\"\n";
        expected += radix2;
        expected += ": summary: differs from what tapsplit writes from ";
        expected += source;
        expected += "\n";
        expected += radix2;
        expected += ": summary: the response is not compared: line 1 holds no number\n";
        EXPECT_EQ(result.out, native(expected));
    }
#endif
}

}  // namespace
}  // namespace tapsplit::testing
