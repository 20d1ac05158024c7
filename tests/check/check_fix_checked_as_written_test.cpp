// tapsplit-check --fix checks the repaired copy as it writes it, line by line,
// instead of reading it back. Whatever it says of FIXED (each diagnostic, the
// summary, the status) must be what the check says of the file FIXED once it
// is written: here both run, on every fixture and on sources that reach each
// way the copy can be written (during the survey, again with commas taken for
// decimal marks, again after the line end changed, as the source's own bytes),
// with lines long enough to fill the writer's blocks. A source on a disk
// that needs nothing by the look of its lines is only checked and copied,
// without a survey, and one of decimal commas alone is read only with commas
// taken for decimal marks: each must end as the whole survey ends it on the
// same bytes from standard input, which is always surveyed whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_runner.hpp"

namespace tapsplit::testing {
namespace {

// The lines of `out` that speak of `name`: the check of FIXED, without the
// source's notes and without the lines about writing it.
std::string lines_about(const std::string& out, const std::string& name) {
    std::istringstream lines(out);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(name + ":", 0) != 0) continue;
        if (line.find(": summary: not written: tapsplit would not convert it either") != std::string::npos)
            continue;
        kept += line + "\n";
    }
    return kept;
}

struct Case {
    const char* name;
    std::string source;
    std::vector<std::string> options;
    // Where the check of the copy refuses it, FIXED is not kept: the copy it
    // checked is given here, to be checked as a file instead.
    const char* unkept_copy = nullptr;
};

void expect_checked_as_read(const Case& test) {
    SCOPED_TRACE(test.name);
    ScratchFolder folder;
    write_file(folder / "in.txt", test.source);
    std::vector<std::string> arguments = {"--fix", "fixed.txt"};
    arguments.insert(arguments.end(), test.options.begin(), test.options.end());
    arguments.push_back("in.txt");
    const ProcessResult fixed = run_check(arguments, folder.path());
    if (test.unkept_copy != nullptr) {
        ASSERT_FALSE(std::filesystem::exists(folder / "fixed.txt"));
        write_file(folder / "fixed.txt", test.unkept_copy);
    } else if (!std::filesystem::exists(folder / "fixed.txt") &&
               fixed.out.find("in.txt: note: nothing to repair: copied byte for byte") != std::string::npos) {
        write_file(folder / "fixed.txt", test.source);
    }
    if (!std::filesystem::exists(folder / "fixed.txt")) {
        // Nothing was repaired, so nothing was checked.
        EXPECT_EQ(fixed.status, 2) << fixed.out;
        EXPECT_EQ(lines_about(fixed.out, "fixed.txt"), "") << fixed.out;
        return;
    }
    const ProcessResult read_back = run_check({"fixed.txt"}, folder.path());
    EXPECT_EQ(lines_about(fixed.out, "fixed.txt"), read_back.out) << fixed.out;
    EXPECT_EQ(fixed.status, read_back.status) << fixed.out;
    EXPECT_EQ(fixed.err, read_back.err);
}

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// Numbers of every length up to a long one, so that lines end at every
// place of the writer's blocks.
std::string varied_numbers(int count, const std::string& between, char point = '.') {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i != 0) text += between;
        text += std::string(i % 3 == 0 ? "-0" : "0") + point +
                std::string(static_cast<std::size_t>(1 + i % 40), '7');
    }
    return text;
}

TEST(CheckFixCheckedAsWritten, EveryFixtureSaysWhatItsWrittenCopySays) {
    for (const auto& entry : std::filesystem::directory_iterator(TAPSPLIT_CHECK_FIXTURES)) {
        const std::string name = entry.path().filename().string();
        expect_checked_as_read({name.c_str(), fixture(name), {}});
        expect_checked_as_read({name.c_str(), fixture(name), {"--column", "2"}});
    }
}

TEST(CheckFixCheckedAsWritten, EveryWayOfWritingTheCopySaysWhatItsFileSays) {
    const std::string sixteen_rounded = repeated("0.123457\n-0.5\n", 8);
    const std::string long_number = "0." + std::string(90, '3') + "\n0.5\n";
    const Case cases[] = {
        {"one number a line, as it stands", "0.5\n-0.25\n0.125\n1e-3\n", {}},
        {"the same with CR LF", "0.5\r\n-0.25\r\n", {}},
        {"rounded to six digits", sixteen_rounded, {}},
        {"beyond and below the double range", "1e999\n0.5\n1e-999\n0.25\n", {}},
        {"a pair sum that overflows", "1.7e308\n1.7e308\n", {}, "1.7e308\n1.7e308\n"},
        // The pair sums and ranges about where the check stops finding values.
        {"pairs around the top of the range",
         "1.7976931348623157e308\n1e290\n-1.7976931348623157e308\n-9.99e291\n8.98846567431158e307\n"
         "8.98846567431158e307\n1e271\n9.999999999999999999e290\n",
         {}},
        {"a pair sum at the top with a member past the inner range",
         "1.7976931348623157e308\n9.98e291\n",
         {},
         "1.7976931348623157e308\n9.98e291\n"},
        {"values about the bottom of the range", "1e-300\n-1e-301\n4.9e-324\n2e-324\n0e-999\n1e-400\n", {}},
        {"a bare integer on the first line", "0\n0.5\n0.25\n0.125\n", {}},
        {"integers only", "1\n2\n3\n4\n", {}},
        {"an odd count", "0.5\n0.25\n0.125\n", {}},
        {"a number too long to store", long_number, {}},
        {"a row", "0.5 0.25 -0.125 1e-3\n", {}},
        {"a CSV row of decimal commas",
         "\xEF\xBB\xBF"
         "0,5\r\n0,25\r\n-0,125\r\n1,0\r\n",
         {}},
        {"semicolons and decimal commas", "0,5;0,25;0,125;1\n", {}},
        {"commas first, points later", "1,5\n2.5\n", {}},
        {"CR alone", "0.5\r0.25\r", {}},
        {"LF first, CR LF later", "0.5\n0.25\r\n0.125\n1\r\n", {}},
        {"a header and a footer", "h\n0.5\n0.25\nend\n", {}},
        {"text the repair keeps", "0.5 V\n0.25 V\n", {}},
        {"a table's second column", "0\t0.5\n1\t0.25\n", {"--column", "2"}},
        {"a long row", varied_numbers(6000, " ") + "\n", {}},
        {"a long row with CR LF", varied_numbers(6000, " ") + "\r\n", {}},
        {"a long row of decimal commas", varied_numbers(6000, ";", ',') + "\n", {}},
        {"many lines, CR LF only at the end", varied_numbers(6000, "\n") + "\r\n", {}},
        {"many lines of decimal commas, CR LF", varied_numbers(6000, "\r\n", ',') + "\r\n", {}},
        {"many lines, a comma only at the end", varied_numbers(5999, "\n") + "\n0,5\n", {}},
    };
    for (const Case& test : cases) expect_checked_as_read(test);
}

// The source as a file and the same bytes from standard input: FIXED, the
// output (the notes name the source), the status.
void expect_surveyed_alike(const std::string& name, const std::string& source) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    write_file(folder / "in.txt", source);
    const ProcessResult from_file = run_check({"--fix", "fixed.txt", "in.txt"}, folder.path());
    const bool kept = std::filesystem::exists(folder / "fixed.txt");
    const std::string file_copy = kept ? read_file(folder / "fixed.txt") : "";
    std::filesystem::remove(folder / "fixed.txt");
    const ProcessResult from_input = run_check({"--fix", "fixed.txt", "-"}, folder.path(), &source);
    std::string surveyed = from_input.out;
    for (std::size_t at = 0; (at = surveyed.find("-:", at)) != std::string::npos; at += 7) {
        if (at == 0 || surveyed[at - 1] == '\n') surveyed.replace(at, 2, "in.txt:");
    }
    EXPECT_EQ(from_file.out, surveyed);
    EXPECT_EQ(from_file.status, from_input.status) << from_file.out;
    EXPECT_EQ(kept, std::filesystem::exists(folder / "fixed.txt"));
    if (kept) {
        EXPECT_EQ(file_copy, read_file(folder / "fixed.txt"));
    }
}

TEST(CheckFixCheckedAsWritten, ASourceSurveyedInPartEndsAsTheWholeSurveyEndsIt) {
    const std::string stored_64 = "-0." + std::string(59, '1') + "e1\n0.5\n";
    const std::string stored_65 = "-0." + std::string(60, '1') + "e1\n0.5\n";
    const std::string plus_signs = "+0." + std::string(60, '1') + "e+1\n0.5\n";
    const std::string piece_cut = "0." + std::string(300, '1') + "\n0.5\n";
    const struct {
        const char* name;
        std::string source;
    } cases[] = {
        {"LF", "0.5\n-0.25\n"},
        {"CR LF", "0.5\r\n-0.25\r\n"},
        {"CR LF, then LF", "0.5\r\n-0.25\n"},
        {"LF, then CR LF", "0.5\n-0.25\r\n"},
        {"each form of a number", "+1e+5\n5.\n.5\n-.5E-3\n7\n-0\n"},
        {"64 stored characters", stored_64},
        {"65 stored characters", stored_65},
        {"64 stored characters and plus signs", plus_signs},
        {"a line cut into pieces", piece_cut},
        {"an odd count", "0.5\n0.25\n0.125\n"},
        {"nothing", ""},
        {"a blank line only", "\n"},
        {"a Ctrl-Z at the end", "0.5\n0.25\n\x1A"},
        {"a Ctrl-Z and text after it",
         "0.5\n0.25\n\x1A"
         "end\n"},
        {"no line end at the end", "0.5\n0.25"},
        {"a blank before a number", "0.5\n 0.25\n"},
        {"a blank after a number", "0.5 \n0.25\n"},
        {"a tab after a number", "0.5\t\n0.25\n"},
        {"a blank line at the end", "0.5\n0.25\n\n"},
        {"a D exponent", "0.5\n1d5\n"},
        {"inf and nan", "inf\nnan\n"},
        {"hexadecimal", "0x1p3\n0.5\n"},
        {"a byte-order mark",
         "\xEF\xBB\xBF"
         "0.5\n0.25\n"},
        {"a zero byte", std::string("0.5\n0.2\0"
                                    "5\n",
                                    9)},
        {"a CR alone inside", "0.5\r0.25\n0.125\n1\n"},
        {"a bare integer first", "0\n0.5\n0.25\n0.125\n"},
        {"rounded to six digits", repeated("0.123457\n-0.5\n", 8)},
        {"beyond the double range", "1e999\n0.5\n"},
        {"a pair sum that overflows", "1.7e308\n1.7e308\n"},
        {"a decimal comma at the end", "0.5\n0.25\n0,5\n1\n"},
        {"many lines", varied_numbers(6000, "\n") + "\n"},
        {"decimal commas", "0,5\n-0,25\n"},
        {"decimal commas, CR LF", "0,5\r\n-0,25\r\n"},
        {"decimal commas, a byte-order mark",
         "\xEF\xBB\xBF"
         "0,5\r\n-0,25\r\n"},
        {"decimal commas in UTF-16", std::string("\xFF\xFE"
                                                 "0\0,\0"
                                                 "5\0\n\0"
                                                 "1\0\n\0",
                                                 14)},
        {"decimal commas and integers", "1\n0,5\n-2\n+0,25\n"},
        {"integers alone", "1\n-2\n"},
        {"decimal commas and exponents", "1,5e-3\n-2,25E+4\n3e2\n4,0e0\n"},
        {"decimal commas, an odd count", "0,5\n0,25\n0,125\n"},
        {"decimal commas, a header", "h\n0,5\n0,25\n"},
        {"decimal commas, a footer", "0,5\n0,25\nend\n"},
        {"decimal commas, a point at the end", "0,5\n0,25\n1.5\n2\n"},
        {"decimal commas, a blank line at the end", "0,5\n0,25\n\n"},
        {"decimal commas, a Ctrl-Z at the end", "0,5\n0,25\n\x1A"},
        {"decimal commas, text after a Ctrl-Z",
         "0,5\n0,25\n\x1A"
         "end\n"},
        {"decimal commas, no line end at the end", "0,5\n0,25"},
        {"decimal commas, LF and CR LF", "0,5\n0,25\r\n0,125\n1\r\n"},
        {"decimal commas, a CR alone", "0,5\r0,25\r"},
        {"two commas on a line", "0,1,0,2\n"},
        {"a comma first on a line", ",5\n0,25\n"},
        {"a decimal comma in a long number", "0," + std::string(80, '3') + "\n0,5\n"},
        {"a sign and a decimal comma alone", "-0,0\n+0,0\n"},
        {"many lines of decimal commas", varied_numbers(6000, "\r\n", ',') + "\r\n"},
        {"decimal commas, then a row", "0,5\n0,25 0,125 1\n"},
        {"decimal commas, a blank after one", "0,5 \n0,25\n"},
        {"decimal commas, a D exponent", "0,5\n2,5d-3\n"},
        {"a comma after the digits", "5,\n0,25\n"},
        {"a row of decimal commas after many lines", varied_numbers(6000, "\n", ',') + "\n0,5;0,25\n"},
    };
    for (const auto& test : cases) expect_surveyed_alike(test.name, test.source);
}

}  // namespace
}  // namespace tapsplit::testing
