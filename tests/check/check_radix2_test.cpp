// tapsplit-check SOURCE RADIX2FILE from outside: the shipped examples match,
// and each way a radix-2 file can differ from what tapsplit writes is named
// by its lowest differing line, its section and the source lines it comes from.
#include <gtest/gtest.h>

#include <string>

#include "check/check_runner.hpp"
#include "example_files.hpp"

namespace tapsplit::testing {
namespace {

const std::string four_taps_summary =
    "in.txt: summary: 4 taps, 0 warnings, 0 errors: tapsplit converts this file (status 0)\n";

std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
    const std::size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

// tapsplit-check on `source` and on the file tapsplit itself writes from it
// (or leaves, when a pair sum stops it), once tapsplit has ended with
// `tapsplit_status`.
void check_tapsplits_own_file(const std::string& source, int tapsplit_status, ProcessResult& result) {
    ScratchFolder folder;
    write_file(folder / "in.txt", source);
    ASSERT_EQ(run_program({"in.txt", "out.rad2"}, folder.path()).status, tapsplit_status);
    result = run_check({"in.txt", "out.rad2"}, folder.path());
}

std::string lf_only(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        if (c != '\r') out += c;
    }
    return out;
}

TEST(CheckRadix2, ShippedExamplesMatch) {
    const struct {
        const char* source;
        const char* radix2;
        const char* lines;
        const char* realized;
    } examples[] = {
        {"four_taps.txt", "four_taps.rad2", "6", "to within -321.6 dB; no coefficient differs"},
        {"lowpass64.txt", "lowpass64.rad2", "96",
         "to within -200.5 dB; the largest relative coefficient difference is 3.97e-10 (line 71)"},
    };
    for (const auto& e : examples) {
        SCOPED_TRACE(e.source);
        ScratchFolder folder;
        write_file(folder / e.source, example(e.source));
        write_file(folder / e.radix2, example(e.radix2));
        const ProcessResult result = run_check({e.source, e.radix2}, folder.path());
        const std::string taps = std::string(e.source) == "four_taps.txt" ? "4" : "64";
        EXPECT_EQ(
            result.out,
            native(std::string(e.source) + ": summary: " + taps +
                   " taps, 0 warnings, 0 errors: tapsplit converts this file (status 0)\n" + e.radix2 +
                   ": summary: matches what tapsplit writes from " + e.source + " (" + e.lines + " lines)\n" +
                   e.radix2 + ": summary: the radix-2 file realizes " + e.source + " " + e.realized + "\n"));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
}

struct DifferenceCase {
    const char* name;
    std::string radix2;
    std::string diagnostics;
    std::string realized;  // the summary line about the rebuilt structure
};

TEST(CheckRadix2, NamesTheLowestDifferingLine) {
    const std::string shipped = example("four_taps.rad2");
    const DifferenceCase cases[] = {
        {"a digit in the even taps", replaced(shipped, "1.000000000e-003", "1.000000001e-003"),
         "out.rad2:2: error: a different number: even-tap section, tap 2 from in.txt:3; tapsplit writes "
         "\"1.000000000e-003 \\r\\n\", the file has \"1.000000001e-003 \\r\\n\"\n",
         "out.rad2: summary: the radix-2 file realizes in.txt to within -248.4 dB; the largest relative "
         "coefficient difference is 1.00e-09 (line 2)\n"},
        {"a digit in the odd taps", replaced(shipped, "-2.500000000e-001", "-2.400000000e-001"),
         "out.rad2:3: error: a different number: odd-tap section, tap 1 from in.txt:2; tapsplit writes "
         "\"-2.500000000e-001 \\r\\n\", the file has \"-2.400000000e-001 \\r\\n\"\n",
         "out.rad2: summary: the radix-2 file realizes in.txt to within -48.4 dB; the largest relative "
         "coefficient difference is 4.00e-02 (line 3)\n"},
        {"a digit in the pair sums", replaced(shipped, "2.001000000e+000", "2.001000000e+001"),
         "out.rad2:6: error: a different number: pair-sum section, taps 2 and 3 from in.txt:3 and 4; "
         "tapsplit "
         "writes \"2.001000000e+000 \\r\\n\", the file has \"2.001000000e+001 \\r\\n\"\n",
         "out.rad2: summary: the radix-2 file realizes in.txt to within 22.7 dB; the largest relative "
         "coefficient difference is 9.00e-01 (line 6)\n"},
        {"the lowest of two differences",
         replaced(replaced(shipped, "2.001", "2.002"), "2.000000000e+000", "3.0"),
         "out.rad2:4: error: not a number in the form tapsplit writes: odd-tap section, tap 3 from in.txt:4; "
         "tapsplit writes \"2.000000000e+000 \\r\\n\", the file has \"3.0 \\r\\n\"\n",
         "out.rad2: summary: the radix-2 file realizes in.txt to within -8.4 dB; the largest relative "
         "coefficient difference is 3.33e-01 (line 4)\n"},
        {"cut short", shipped.substr(0, shipped.size() - 25),
         "out.rad2:5: error: the file stops inside this line: pair-sum section, taps 0 and 1 from in.txt:1 "
         "and 2; "
         "tapsplit writes \"2.500000000e-001 \\r\\n\", the file has \"2.500000000e-\"\n"
         "out.rad2: error: 5 lines where tapsplit writes 6\n",
         "out.rad2: summary: the response is not compared: line 5 holds no number\n"},
        {"a line missing", shipped.substr(0, shipped.size() - 19),
         "out.rad2:6: error: the file ends before this line: pair-sum section, taps 2 and 3 from in.txt:3 "
         "and 4; "
         "tapsplit writes \"2.001000000e+000 \\r\\n\"\n"
         "out.rad2: error: 5 lines where tapsplit writes 6\n",
         "out.rad2: summary: the response is not compared: it holds 5 lines, not the 6 lines of three "
         "sections of 2\n"},
        {"LF instead of CR LF", lf_only(shipped),
         "out.rad2:1: error: the line ends with LF alone where tapsplit writes CR LF: even-tap section, tap "
         "0 from "
         "in.txt:1; tapsplit writes \"5.000000000e-001 \\r\\n\", the file has \"5.000000000e-001 \\n\"\n",
         "out.rad2: summary: the radix-2 file realizes in.txt to within -321.6 dB; no coefficient differs\n"},
        {"a line too many", shipped + "1.000000000e+000 \r\n",
         "out.rad2:7: error: a line after the 6 that tapsplit writes: \"1.000000000e+000 \\r\\n\"\n"
         "out.rad2: error: 7 lines where tapsplit writes 6\n",
         "out.rad2: summary: the response is not compared: it holds more than the 6 lines of three sections "
         "of 2\n"},
        {"an empty file", "",
         "out.rad2:1: error: the file ends before this line: even-tap section, tap 0 from in.txt:1; tapsplit "
         "writes "
         "\"5.000000000e-001 \\r\\n\"\n"
         "out.rad2: error: 0 lines where tapsplit writes 6\n",
         "out.rad2: summary: the response is not compared: it holds 0 lines, not the 6 lines of three "
         "sections of 2\n"},
        {"control bytes are escaped", replaced(shipped, "5.000000000e-001 ", "\x1b[2J"),
         "out.rad2:1: error: not a number in the form tapsplit writes: even-tap section, tap 0 from "
         "in.txt:1; "
         "tapsplit writes \"5.000000000e-001 \\r\\n\", the file has \"\\x1B[2J\\r\\n\"\n",
         "out.rad2: summary: the response is not compared: line 1 holds no number\n"},
    };
    for (const DifferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        write_file(folder / "in.txt", example("four_taps.txt"));
        write_file(folder / "out.rad2", c.radix2);
        const ProcessResult result = run_check({"in.txt", "out.rad2"}, folder.path());
        EXPECT_EQ(result.out,
                  native(four_taps_summary + c.diagnostics +
                         "out.rad2: summary: differs from what tapsplit writes from in.txt\n" + c.realized));
        EXPECT_EQ(result.status, 2);
    }
}

TEST(CheckRadix2, NothingToCompareWhenTapsplitRefuses) {
    ScratchFolder folder;
    write_file(folder / "in.txt", "1\n2\n3\n");
    write_file(folder / "out.rad2", "");
    const ProcessResult result = run_check({"in.txt", "out.rad2"}, folder.path());
    EXPECT_EQ(
        result.out,
        native("in.txt: error: Error: # of taps and filter coeff. must be even! (3 taps; append one line "
               "holding 0, which leaves the filter's response unchanged)\n"
               "in.txt: summary: 3 taps, 0 warnings, 1 error: tapsplit refuses this file (status 1): Error: "
               "# of taps and filter coeff. must be even!\n"
               "out.rad2: summary: not compared: tapsplit refuses in.txt and writes no file\n"));
    EXPECT_EQ(result.status, 2);
}

TEST(CheckRadix2, ComparesWithWhatTapsplitLeavesWhenAPairSumStopsIt) {
    ProcessResult result;
    ASSERT_NO_FATAL_FAILURE(check_tapsplits_own_file(fixture("overflow_pair.txt"), 132, result));
    EXPECT_EQ(
        result.out,
        native(
            "in.txt:3: error: run-time error M6104: MATH (the pair sum of taps 2 and 3, lines 3 and 4, "
            "overflows the double range; tapsplit stops with status 132)\n"
            "in.txt: summary: 4 taps, 0 warnings, 1 error: tapsplit stops in the pair sum of lines 3 and 4 "
            "(status 132): run-time error M6104: MATH\n"
            "out.rad2: summary: matches the file tapsplit leaves when it stops in a pair sum, from in.txt "
            "(5 lines)\n"));
    EXPECT_EQ(result.status, 2);
}

TEST(CheckRadix2, AcceptsTapsplitsOwnOutputForAFileWithWarnings) {
    ProcessResult result;
    ASSERT_NO_FATAL_FAILURE(check_tapsplits_own_file(fixture("octave_row.txt"), 0, result));
    EXPECT_NE(
        result.out.find(native("out.rad2: summary: matches what tapsplit writes from in.txt (6 lines)\n")),
        std::string::npos)
        << result.out;
    EXPECT_EQ(result.status, 1);
}

TEST(CheckRadix2, ReadsTheRadix2FileFromStandardInput) {
    ScratchFolder folder;
    write_file(folder / "in.txt", example("four_taps.txt"));
    const std::string radix2 = example("four_taps.rad2");
    const ProcessResult result = run_check({"in.txt", "-"}, folder.path(), &radix2);
    EXPECT_EQ(
        result.out,
        native(four_taps_summary + "-: summary: matches what tapsplit writes from in.txt (6 lines)\n" +
               "-: summary: the radix-2 file realizes in.txt to within -321.6 dB; no coefficient differs\n"));
    EXPECT_EQ(result.status, 0);
}

TEST(CheckRadix2, LargestTapCountMatches) {
    std::string source;
    for (int i = 0; i < 32766; ++i) source += std::to_string((i * 7919) % 10007 - 5003) + "e-7\n";
    ProcessResult result;
    ASSERT_NO_FATAL_FAILURE(check_tapsplits_own_file(source, 0, result));
    EXPECT_EQ(
        result.out,
        native(
            "in.txt: summary: 32766 taps, 0 warnings, 0 errors: tapsplit converts this file (status 0)\n"
            "out.rad2: summary: matches what tapsplit writes from in.txt (49149 lines)\n"
            "out.rad2: summary: the radix-2 file realizes in.txt to within -318.6 dB; the largest relative "
            "coefficient difference is 1.56e-13 (line 39752)\n"));
    EXPECT_EQ(result.status, 0);
}

}  // namespace
}  // namespace tapsplit::testing
