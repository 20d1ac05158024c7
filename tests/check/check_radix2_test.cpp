// tapsplit-check SOURCE RADIX2FILE from outside: the shipped examples match,
// and each way a radix-2 file can differ from what tapsplit writes is named
// by its lowest differing line, its section and the source lines it comes from.
#include <gtest/gtest.h>

#include <string>

#include "check/check_runner.hpp"
#include "check/check_texts.hpp"
#include "example_files.hpp"

namespace tapsplit::testing {
namespace {

using namespace check_texts;

// Checks what tapsplit-check prints and returns when it is given a source and a radix-2 file. Each
// case fills a scratch folder with a shipped example, an edited copy of one, or output that
// run_program has just written, then runs the checker there. The expected text is joined in
// printing order: lines on the source, the comparison, then the rebuilt response if there is one.
// Status 0 means a match, 1 a match whose source drew warnings, and 2 a difference or an error in
// the source.
const std::string four_taps_summary = summary("in.txt", 4, 0, 0, converts);

// Changes only the first occurrence, so `from` must single out the intended line. When it is
// absent the test fails but `bytes` comes back unchanged, because ASSERT_NE cannot be used in a
// function that returns a value.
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
    // A failed ASSERT returns from this helper alone, leaving `result` unfilled. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, and the result travels through a reference because
    // ASSERT needs a void function.
    ASSERT_EQ(run_program({"in.txt", "out.rad2"}, folder.path()).status, tapsplit_status);
    result = run_check({"in.txt", "out.rad2"}, folder.path());
}

// Drops every CR wherever it stands; the space before each line end stays, so the line end is the
// only difference.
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
        std::uint64_t taps;
        std::uint64_t lines;
        // Follows the source name with no separator, so the text from within() has to bring its
        // own leading space.
        std::string realized;
    } examples[] = {
        {"four_taps.txt", "four_taps.rad2", 4, 6, within("-321.6") + "; " + no_coefficient_differs},
        {"lowpass64.txt", "lowpass64.rad2", 64, 96,
         within("-200.5") + "; " + coefficients_differ("3.97e-10", 71)},
    };
    for (const auto& e : examples) {
        SCOPED_TRACE(e.source);
        ScratchFolder folder;
        write_file(folder / e.source, example(e.source));
        write_file(folder / e.radix2, example(e.radix2));
        const ProcessResult result = run_check({e.source, e.radix2}, folder.path());
        EXPECT_EQ(result.out,
                  native(summary(e.source, e.taps, 0, 0, converts) + matches(e.radix2, e.source, e.lines) +
                         e.radix2 + ": summary: the radix-2 file realizes " + e.source + e.realized + "\n"));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
}

// One edited radix-2 file and what the checker says of it. The loop puts the source summary before
// `diagnostics` and the differs() line between `diagnostics` and `realized`, so neither field
// holds those.
struct DifferenceCase {
    const char* name;
    std::string radix2;
    std::string diagnostics;
    std::string realized;  // the summary line on the rebuilt structure
};

TEST(CheckRadix2, NamesTheLowestDifferingLine) {
    const std::string shipped = example("four_taps.rad2");
    const DifferenceCase cases[] = {
        {"a digit in the even taps", replaced(shipped, "1.000000000e-003", "1.000000001e-003"),
         "out.rad2:2: error: a different number: even-tap section, tap 2 from in.txt:3; tapsplit writes "
         "\"1.000000000e-003 \\r\\n\", the file has \"1.000000001e-003 \\r\\n\"\n",
         realizes("out.rad2", "in.txt", within("-248.4"), coefficients_differ("1.00e-09", 2))},
        {"a digit in the odd taps", replaced(shipped, "-2.500000000e-001", "-2.400000000e-001"),
         "out.rad2:3: error: a different number: odd-tap section, tap 1 from in.txt:2; tapsplit writes "
         "\"-2.500000000e-001 \\r\\n\", the file has \"-2.400000000e-001 \\r\\n\"\n",
         realizes("out.rad2", "in.txt", within("-48.4"), coefficients_differ("4.00e-02", 3))},
        {"a digit in the pair sums", replaced(shipped, "2.001000000e+000", "2.001000000e+001"),
         "out.rad2:6: error: a different number: pair-sum section, taps 2 and 3 from in.txt:3 and 4; "
         "tapsplit "
         "writes \"2.001000000e+000 \\r\\n\", the file has \"2.001000000e+001 \\r\\n\"\n",
         realizes("out.rad2", "in.txt", within("22.7"), coefficients_differ("9.00e-01", 6))},
        {"the lowest of two differences",
         replaced(replaced(shipped, "2.001", "2.002"), "2.000000000e+000", "3.0"),
         "out.rad2:4: error: not a number in the form tapsplit writes: odd-tap section, tap 3 from in.txt:4; "
         "tapsplit writes \"2.000000000e+000 \\r\\n\", the file has \"3.0 \\r\\n\"\n",
         realizes("out.rad2", "in.txt", within("-8.4"), coefficients_differ("3.33e-01", 4))},
        {"cut short", shipped.substr(0, shipped.size() - 25),
         "out.rad2:5: error: the file stops inside this line: pair-sum section, taps 0 and 1 from in.txt:1 "
         "and 2; "
         "tapsplit writes \"2.500000000e-001 \\r\\n\", the file has \"2.500000000e-\"\n"
         "out.rad2: error: 5 lines where tapsplit writes 6\n",
         response_not_compared("out.rad2", no_number_on(5))},
        {"a line missing", shipped.substr(0, shipped.size() - 19),
         "out.rad2:6: error: the file ends before this line: pair-sum section, taps 2 and 3 from in.txt:3 "
         "and 4; "
         "tapsplit writes \"2.001000000e+000 \\r\\n\"\n"
         "out.rad2: error: 5 lines where tapsplit writes 6\n",
         response_not_compared("out.rad2", wrong_line_count(5, 6))},
        {"LF instead of CR LF", lf_only(shipped),
         "out.rad2:1: error: the line ends with LF alone where tapsplit writes CR LF: even-tap section, tap "
         "0 from "
         "in.txt:1; tapsplit writes \"5.000000000e-001 \\r\\n\", the file has \"5.000000000e-001 \\n\"\n",
         realizes("out.rad2", "in.txt", within("-321.6"), no_coefficient_differs)},
        {"a line too many", shipped + "1.000000000e+000 \r\n",
         "out.rad2:7: error: a line after the 6 that tapsplit writes: \"1.000000000e+000 \\r\\n\"\n"
         "out.rad2: error: 7 lines where tapsplit writes 6\n",
         response_not_compared("out.rad2", too_many_lines(6))},
        {"an empty file", "",
         "out.rad2:1: error: the file ends before this line: even-tap section, tap 0 from in.txt:1; tapsplit "
         "writes "
         "\"5.000000000e-001 \\r\\n\"\n"
         "out.rad2: error: 0 lines where tapsplit writes 6\n",
         response_not_compared("out.rad2", wrong_line_count(0, 6))},
        {"control bytes are escaped", replaced(shipped, "5.000000000e-001 ", "\x1b[2J"),
         "out.rad2:1: error: not a number in the form tapsplit writes: even-tap section, tap 0 from "
         "in.txt:1; "
         "tapsplit writes \"5.000000000e-001 \\r\\n\", the file has \"\\x1B[2J\\r\\n\"\n",
         response_not_compared("out.rad2", no_number_on(1))},
    };
    for (const DifferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        write_file(folder / "in.txt", example("four_taps.txt"));
        write_file(folder / "out.rad2", c.radix2);
        const ProcessResult result = run_check({"in.txt", "out.rad2"}, folder.path());
        EXPECT_EQ(result.out,
                  native(four_taps_summary + c.diagnostics + differs("out.rad2", "in.txt") + c.realized));
        EXPECT_EQ(result.status, 2);
    }
}

// A file tapsplit refuses leaves nothing to compare, whatever the pairs
// before the refusal would sum to.
TEST(CheckRadix2, NothingToCompareWhenTapsplitRefuses) {
    const struct {
        const char* name;
        std::string source;
        std::string diagnostics;
    } cases[] = {
        {"an odd count", "1\n2\n3\n",
         file_error("in.txt", odd_taps(3)) + summary("in.txt", 3, 0, 1, refuses(odd_count))},
        {"an overflowing pair before a piece without a number", "1e308\n1e308\nabc\n1\n2\n",
         error("in.txt", 1, pair_fault(true, 0, 1, 2)) + error("in.txt", 3, no_number("abc", header_text)) +
             summary("in.txt", 4, 0, 2, refuses_at(3))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        write_file(folder / "in.txt", c.source);
        // A well-formed line, so the not_compared() text can only come from the refused source and
        // not from the contents of this file.
        write_file(folder / "out.rad2", "1.000000000e+000 \r\n");
        const ProcessResult result = run_check({"in.txt", "out.rad2"}, folder.path());
        EXPECT_EQ(result.out, native(c.diagnostics + not_compared("out.rad2", "in.txt")));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 2);
    }
}

TEST(CheckRadix2, ComparesWithWhatTapsplitLeavesWhenAPairSumStopsIt) {
    ProcessResult result;
    // Four taps would give six lines. The second pair sum stops tapsplit, which leaves two even
    // taps, two odd taps and one sum: the 5 lines expected below.
    ASSERT_NO_FATAL_FAILURE(check_tapsplits_own_file(fixture("overflow_pair.txt"), 132, result));
    EXPECT_EQ(result.out, native(error("in.txt", 3, pair_fault(true, 2, 3, 4)) +
                                 summary("in.txt", 4, 0, 1, stops_in_pair_sum(true, 3, 4)) +
                                 matches_what_is_left("out.rad2", "in.txt", 5)));
    // The status is 2 although the file matches what is left, since the source itself has an
    // error.
    EXPECT_EQ(result.status, 2);
}

TEST(CheckRadix2, AcceptsTapsplitsOwnOutputForAFileWithWarnings) {
    ProcessResult result;
    ASSERT_NO_FATAL_FAILURE(check_tapsplits_own_file(fixture("octave_row.txt"), 0, result));
    // Only the matching line is looked for; the wording of the warnings is not pinned here. Their
    // effect shows in status 1.
    EXPECT_NE(result.out.find(native(matches("out.rad2", "in.txt", 6))), std::string::npos) << result.out;
    EXPECT_EQ(result.status, 1);
}

// A pipe is read once, as the comparison goes.
TEST(CheckRadix2, ReadsTheRadix2FileFromStandardInput) {
    ScratchFolder folder;
    write_file(folder / "in.txt", example("four_taps.txt"));
    const std::string radix2 = example("four_taps.rad2");
    const ProcessResult result = run_check({"in.txt", "-"}, folder.path(), &radix2);
    EXPECT_EQ(result.out, native(four_taps_summary + matches("-", "in.txt", 6) +
                                 realizes("-", "in.txt", within("-321.6"), no_coefficient_differs)));
    EXPECT_EQ(result.status, 0);
    const std::string longer = radix2 + radix2;
    const ProcessResult differing = run_check({"in.txt", "-"}, folder.path(), &longer);
    EXPECT_EQ(differing.out,
              native(four_taps_summary +
                     error("-", 7, "a line after the 6 that tapsplit writes: \"5.000000000e-001 \\r\\n\"") +
                     file_error("-", "more than 6 lines where tapsplit writes 6") + differs("-", "in.txt") +
                     response_not_compared("-", too_many_lines(6))));
    EXPECT_EQ(differing.status, 2);
}

// The file is read no further than what tapsplit writes and one line: a file
// far too long simply differs (one that never ends: CheckSources).
TEST(CheckRadix2, ReadsNoFurtherThanWhatTapsplitWritesAndOneLine) {
    ScratchFolder folder;
    write_file(folder / "in.txt", example("four_taps.txt"));
    const std::string shipped = example("four_taps.rad2");
    write_file(folder / "long.rad2", shipped + repeated_lines("0.000000000e+000 \r\n", 100000));
    const ProcessResult long_file = run_check({"in.txt", "long.rad2"}, folder.path());
    EXPECT_EQ(
        long_file.out,
        native(four_taps_summary +
               error("long.rad2", 7, "a line after the 6 that tapsplit writes: \"0.000000000e+000 \\r\\n\"") +
               file_error("long.rad2", "more than 6 lines where tapsplit writes 6") +
               differs("long.rad2", "in.txt") + response_not_compared("long.rad2", too_many_lines(6))));
    EXPECT_EQ(long_file.status, 2);
}

// The lowest differing line is named past the first of the output's blocks
// too, with the taps and source lines it comes from.
TEST(CheckRadix2, NamesADifferenceFarIntoALargeFile) {
    std::string source;
    // Taps run from -5003e-7 to 5003e-7. The largest product, 32765 * 7919, is about 2.6e8 and
    // fits an int.
    for (int i = 0; i < 32766; ++i) source += std::to_string((i * 7919) % 10007 - 5003) + "e-7\n";
    ScratchFolder folder;
    write_file(folder / "in.txt", source);
    ASSERT_EQ(run_program({"in.txt", "out.rad2"}, folder.path()).status, 0);
    std::string written = read_file(folder / "out.rad2");
    // Line 40000 of 49149: pair 7233, the sum of taps 14466 and 14467.
    std::size_t at = 0;
    for (int line = 1; line < 40000; ++line) at = written.find('\n', at) + 1;
    const std::string line = written.substr(at, written.find('\n', at) + 1 - at);
    std::string changed = line;
    // The first byte must be a digit, not a sign, and it is: taps 14466 and 14467 are 1122e-7 and
    // -966e-7, so the line begins with 1.56 and becomes 9.56. The relative difference is 8 / 9.56,
    // the 8.37e-01 expected below.
    changed[0] = changed[0] == '9' ? '8' : '9';
    written.replace(at, line.size(), changed);
    write_file(folder / "out.rad2", written);
    const auto quoted = [](std::string text) {
        // Swaps the raw CR LF at the end for the escapes the checker prints, so `text` must still
        // have its line end.
        text.replace(text.size() - 2, 2, "\\r\\n");
        return "\"" + text + "\"";
    };
    const ProcessResult result = run_check({"in.txt", "out.rad2"}, folder.path());
    EXPECT_EQ(result.out, native(summary("in.txt", 32766, 0, 0, converts) +
                                 error("out.rad2", 40000,
                                       "a different number: pair-sum section, taps 14466 and 14467 from "
                                       "in.txt:14467 and 14468; tapsplit writes " +
                                           quoted(line) + ", the file has " + quoted(changed)) +
                                 differs("out.rad2", "in.txt") +
                                 realizes("out.rad2", "in.txt", within("-70.6"),
                                          coefficients_differ("8.37e-01", 40000))));
    EXPECT_EQ(result.status, 2);
}

TEST(CheckRadix2, LargestTapCountMatches) {
    std::string source;
    for (int i = 0; i < 32766; ++i) source += std::to_string((i * 7919) % 10007 - 5003) + "e-7\n";
    ProcessResult result;
    ASSERT_NO_FATAL_FAILURE(check_tapsplits_own_file(source, 0, result));
    EXPECT_EQ(
        result.out,
        native(summary("in.txt", 32766, 0, 0, converts) + matches("out.rad2", "in.txt", 49149) +
               realizes("out.rad2", "in.txt", within("-318.6"), coefficients_differ("1.56e-13", 39752))));
    EXPECT_EQ(result.status, 0);
}

}  // namespace
}  // namespace tapsplit::testing
