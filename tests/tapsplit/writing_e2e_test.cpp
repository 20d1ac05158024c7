// The whole conversion from outside: the three sections, the pair sums with
// their faults, and the statuses of a finished run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "example_files.hpp"
#include "process_runner.hpp"
#include "program_texts.hpp"

namespace tapsplit::testing {
namespace {

namespace fs = std::filesystem;

// Infinity is written as wide as a finite value: nine characters stand between the point and the
// exponent, as in 1.000000000e+000.
const std::string inf = "1.#INF00000e+000";
const std::string minus_inf = "-1.#INF00000e+000";

struct Case {
    const char* name;
    std::string input;
    int status;
    std::string err;
    // Even-numbered taps come first, then the odd ones, then one sum for each pair, ending before
    // a pair that faults.
    std::vector<std::string> lines;
};

TEST(WritingPasses, SectionsSumsAndFaults) {
    // The fault lies in the addition, not in an infinite tap: 1e999 reads as infinity, and adding
    // 1 leaves it infinite with status 0. For 1, 2, 1e308, 1e308, 3, 4 both sections are whole and
    // the first sum, 3, is written; then 2e308 passes the largest double, so neither it nor 3 + 4
    // appears and the status is 132. Opposite infinities have no sum and give 129.
    const Case cases[] = {
        {"two taps", "0.1\n0.2\n", 0, "", {"1.000000000e-001", "2.000000000e-001", "3.000000000e-001"}},
        {"x and -x sum to zero",
         "1.5\n-1.5\n",
         0,
         "",
         {"1.500000000e+000", "-1.500000000e+000", "0.000000000e+000"}},
        {"1 plus 2^-53 + 2^-105 (the bits are checked in-process)",
         "1\n1.11022302462515679e-16\n",
         0,
         "",
         {"1.000000000e+000", "1.110223025e-016", "1.000000000e+000"}},
        {"subnormal members",
         "1e-310\n1e-310\n",
         0,
         "",
         {"1.000000000e-310", "1.000000000e-310", "2.000000000e-310"}},
        {"largest double plus zero",
         "1.7976931348623157e308\n0\n",
         0,
         "",
         {"1.797693135e+308", "0.000000000e+000", "1.797693135e+308"}},
        {"infinity beside a finite value", "1e999\n1\n", 0, "", {inf, "1.000000000e+000", inf}},
        {"negative infinity beside a finite value",
         "-2\n-1e999\n",
         0,
         "",
         {"-2.000000000e+000", minus_inf, minus_inf}},
        {"infinities of one sign", "1e999\n1e999\n", 0, "", {inf, inf, inf}},
        {"opposite infinities in different pairs",
         "1e999\n1\n-1e999\n1\n",
         0,
         "",
         {inf, minus_inf, "1.000000000e+000", "1.000000000e+000", inf, minus_inf}},
        {"overflowing pair sum",
         "1\n2\n1e308\n1e308\n3\n4\n",
         132,
         overflow_report,
         {"1.000000000e+000", "1.000000000e+308", "3.000000000e+000", "2.000000000e+000", "1.000000000e+308",
          "4.000000000e+000", "3.000000000e+000"}},
        {"overflow in the first pair",
         "-1e308\n-1e308\n",
         132,
         overflow_report,
         {"-1.000000000e+308", "-1.000000000e+308"}},
        {"opposite infinities in one pair",
         "1\n1\n1e999\n-1e999\n",
         129,
         invalid_report,
         {"1.000000000e+000", inf, "1.000000000e+000", minus_inf, "2.000000000e+000"}},
    };
    // The rows share one folder, so each run writes over the previous destination. The two-line
    // result of the first-pair overflow follows a seven-line one, and lines left over from that
    // would fail the comparison.
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(folder / "in.txt", c.input);
        const ProcessResult result = run_program({"in.txt", "out.txt"}, folder.path());
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(read_file(folder / "out.txt"), radix2_lines(c.lines));
    }
}

// The text of a whole number below 10^10, laid out by hand.
std::string whole_number_text(long value) {
    if (value == 0) return "0.000000000e+000";
    // For 32766 the text starts as 3.2766, is filled with zeros to 3.276600000, and gets the
    // exponent 4 as e+004. Ten digits just fill the eleven characters; an eleventh would be cut
    // off without rounding.
    const std::string digits = std::to_string(value);
    std::string text = digits.substr(0, 1) + "." + digits.substr(1);
    text.resize(11, '0');
    const std::string exponent = std::to_string(digits.size() - 1);
    return text + "e+" + std::string(3 - exponent.size(), '0') + exponent;
}

TEST(WritingPasses, LargestTapCount) {
    constexpr long taps = 32766;
    std::string input;
    std::vector<std::string> even;
    std::vector<std::string> odd;
    std::vector<std::string> sums;
    for (long k = 0; k < taps; ++k) {
        // Every third line ends in \r\n, which falls on even and odd taps alike (0 and 3), so both
        // line endings must read the same in either section.
        input += std::to_string(k) + (k % 3 == 0 ? "\r\n" : "\n");
        (k % 2 == 0 ? even : odd).push_back(whole_number_text(k));
        // An odd k closes the pair k - 1 and k, whose sum is 2k - 1: the first is 1 and the last,
        // for k = 32765, is 65529.
        if (k % 2 == 1) sums.push_back(whole_number_text(2 * k - 1));
    }
    std::vector<std::string> lines = even;
    lines.insert(lines.end(), odd.begin(), odd.end());
    lines.insert(lines.end(), sums.begin(), sums.end());
    ASSERT_EQ(lines.size(), 49149U);

    ScratchFolder folder;
    write_file(folder / "in.txt", input);
    const ProcessResult result = run_program({"in.txt", "out.txt"}, folder.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts.
    EXPECT_TRUE(read_file(folder / "out.txt") == radix2_lines(lines));
}

TEST(WritingPasses, FullDiskEndsIn255WithoutAMessage) {
    // Opening /dev/full succeeds and writing to it fails for lack of space, so the run gets past
    // its opening checks and fails on output.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
    ScratchFolder folder;
    write_file(folder / "in.txt", four_tap_example);
    const ProcessResult result = run_program({"in.txt", "/dev/full"}, folder.path());
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

TEST(WritingPasses, ShippedExampleGivesItsExpectedFile) {
    ScratchFolder folder;
    // The program runs in the scratch folder, so this path has to be absolute for the program and
    // this test to find the same examples.
    const fs::path examples = TAPSPLIT_EXAMPLES;
    const ProcessResult result =
        run_program({(examples / "lowpass64.txt").string(), "out.txt"}, folder.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(read_file(folder / "out.txt") == read_file(examples / "lowpass64.rad2"));
}

}  // namespace
}  // namespace tapsplit::testing
