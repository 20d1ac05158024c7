// tapsplit-check --fix from outside: for each kind of repair and each thing
// it refuses to guess, the bytes of FIXED (or that it was not written, an
// old FIXED kept as it was) and the status, and no temporary file left.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/check_runner.hpp"
#include "example_files.hpp"

namespace tapsplit::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct Repair {
    const char* name;
    std::string input;
    std::optional<std::string> fixed;  // nothing: FIXED is not written
    int status;
    std::vector<std::string> options = {};  // before the file names
};

std::size_t entries_in(const fs::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

TEST(CheckFix, RepairsWhatItCanAndGuessesNothing) {
    const std::string zeros_69(69, '0');
    const std::string zeros_62(62, '0');
    const Repair cases[] = {
        // What needs nothing is copied byte for byte, line ends and all.
        {"nothing to repair", "  +1.5\r\n-2e-3\n", "  +1.5\r\n-2e-3\n", 0},
        // One number a line and nothing else is the copy the survey writes;
        // each of the others differs from it by a byte.
        {"one number a line", "+1.5\n-2e-3\n", "+1.5\n-2e-3\n", 0},
        {"one number a line, CR LF", "1.5\r\n-2\r\n", "1.5\r\n-2\r\n", 0},
        {"no last line end", "1\n2", "1\n2", 0},
        {"a blank after a number", "1\n2 \n", "1\n2 \n", 0},
        {"a blank between CR and LF", "1\r\n2\r \n", "1\r\n2\r \n", 0},
        {"a comma after each number", "1,\n2,\n", "1,\n2,\n", 0},
        {"CR CR LF reads as meant", "1\r\r\n2\r\r\n", "1\r\r\n2\r\r\n", 0},
        {"Ctrl-Z and blanks after the data", "1\r\n2\r\n\032\032\r\n", "1\r\n2\r\n\032\032\r\n", 0},
        {"a unit after each number", "1.5 V\n2.5 V\n", "1.5 V\n2.5 V\n", 0},
        // Encodings.
        {"UTF-8 byte-order mark",
         "\xEF\xBB\xBF"
         "1\n2\n",
         "1\n2\n", 0},
        {"UTF-16 little-endian with its mark",
         "\xFF\xFE"
         "1\0\r\0\n\0-\0"
         "2\0\r\0\n\0"s,
         "1\r\n-2\r\n", 0},
        {"UTF-16 big-endian without a mark",
         "\0"
         "1\0\n\0"
         "2\0\n"s,
         "1\n2\n", 0},
        {"UTF-16 with a character outside ASCII",
         "\xFF\xFE"
         "1\0\n\0\xE9\0\n\0"
         "2\0"s,
         std::nullopt, 2},
        // Line ends: every line gets CR LF where the source has any.
        {"CR alone, no CR LF", "1\r2\r3\r4", "1\n2\n3\n4\n", 0},
        {"CR alone beside CR LF", "1\r2\r\n3\r4\r\n", "1\r\n2\r\n3\r\n4\r\n", 0},
        {"two CRs alone: a blank line between", "1\r\r2\r", std::nullopt, 2},
        // Lines without numbers.
        {"blank lines at the start and end", "\n  \n1\n2\n\n\t\n", "1\n2\n", 0},
        {"a blank line between numbers", "1\n\n2\n3\n", std::nullopt, 2},
        {"comment lines anywhere", "# design\n1\n% note\n2\n#\n", "1\n2\n", 0},
        {"a header and a footer", "coefficients\n1\n2\nend of file\n", "1\n2\n", 0},
        {"Octave's text header",
         "# Created by Octave 6.4.0\n# name: h\n# type: matrix\n# rows: 1\n# columns: 4\n"
         " 1 2 3 4\n\n\n",
         "1\n2\n3\n4\n", 0},
        {"two header lines", "taps\nlowpass\n1\n2\n", std::nullopt, 2},
        {"text among the numbers", "1\nx\n2\n", std::nullopt, 2},
        {"a word the converter reads a number from", "1e\n2\n", std::nullopt, 2},
        {"a header holding a number", "64 taps\n1\n2\n", std::nullopt, 2},
        {"an empty field", "1,,2,3\n", std::nullopt, 2},
        {"a NaN", "1\nnan\n2\n", std::nullopt, 2},
        {"an infinity as a word", "1\n-Inf\n", std::nullopt, 2},
        {"text after a Ctrl-Z", "1\n2\n\0323\n4\n", std::nullopt, 2},
        {"nothing but text", "coefficients\n", std::nullopt, 2},
        {"an empty file", "", std::nullopt, 2},
        // Rows and pasted arrays: whole lines split, one number a line.
        {"a row, blanks between", " 1 2 3 4\n", "1\n2\n3\n4\n", 0},
        {"rows of different lengths", "1 2 3\n4\n", "1\n2\n3\n4\n", 0},
        {"a row, semicolons", "1;2;3;4\n", "1\n2\n3\n4\n", 0},
        {"a CSV row with points", "0.5,0.25,-0.125,0.0625\r\n", "0.5\r\n0.25\r\n-0.125\r\n0.0625\r\n", 0},
        {"a row longer than a piece", repeated_lines("1.25, ", 99) + "1.25\n", repeated_lines("1.25\n", 100),
         0},
        {"a Python list", "[1, 2, 3, 4]\n", "1\n2\n3\n4\n", 0},
        {"numpy's repr over lines", "array([ 1.5e-03,  2.5e-04,\n       -3.5e-04,  4e-01])\n",
         "1.5e-03\n2.5e-04\n-3.5e-04\n4e-01\n", 0},
        {"mat2str of a column", "[1;2;3;4]", "1\n2\n3\n4\n", 0},
        {"numpy's shortened print", "[1 2 ... 5 6]\n", std::nullopt, 2},
        // Commas.
        {"decimal commas, one number a line", "0,5\n-0,25\n", "0.5\n-0.25\n", 0},
        {"decimal commas, semicolons between", "0,5;0,25\n1,5e-3;2,5E+2;3\n",
         "0.5\n0.25\n1.5e-3\n2.5E+2\n3\n0\n", 0},
        {"decimal commas, tabs between", "0,5\t0,25\t1\t2\n", "0.5\n0.25\n1\n2\n", 0},
        {"commas after numbers with points", "0.5, 0.25\n", "0.5\n0.25\n", 0},
        {"0,1,0,2: nothing tells", "0,1,0,2\n", std::nullopt, 2},
        {"decimals written both ways", "0.5\n0,25\n", std::nullopt, 2},
        // Number forms the converter reads otherwise.
        {"D exponents", "1.5D-03\n2.5d+01\n", "1.5E-03\n2.5e+01\n", 0},
        {"a number longer than 64 characters", "1" + zeros_69 + "\n-0." + zeros_62 + "15\n",
         "1.00000000000000000e+69\n-1.50000000000000000e-63\n", 0},
        // 65 and 66 characters: past what the converter stores, within what the repair keeps of a field.
        {"numbers just past 64 characters",
         "1." + std::string(63, '0') + "\n0.0" + std::string(61, '0') + "25\n",
         "1.00000000000000000e+0\n2.50000000000000000e-63\n", 0},
        {"an odd count", "1\n2\n3\n", "1\n2\n3\n0\n", 0},
        {"an odd row", "1 2 3\r\n", "1\r\n2\r\n3\r\n0\r\n", 0},
        // Tables.
        {"a table without a column", "0 0.5\n1 0.25\n", std::nullopt, 2},
        {"a table, the second column", "0 0.5\n1 0.25\n", "0.5\n0.25\n", 0, {"--column", "2"}},
        {"a table, the first column", "0.5,0\n0.25,1\n", "0.5\n0.25\n", 0, {"--column", "1"}},
        {"pandas CSV with its index", ",0\n0,0.5\n1,0.25\n", "0.5\n0.25\n", 0, {"--column", "2"}},
        {"pandas TSV with its index", "\t0\n0\t0.5\n1\t0.25\n", "0.5\n0.25\n", 0, {"--column", "2"}},
        {"a column the lines lack", "0 0.5\n1 0.25\n", std::nullopt, 2, {"--column", "3"}},
        {"a column asked of a column file", "1\n2\n", std::nullopt, 2, {"--column", "2"}},
        // Repaired, but tapsplit still would not convert it.
        {"a pair sum beyond the range", "1e308 1e308\n", std::nullopt, 2},
        {"more taps than tapsplit takes", repeated_lines("1 ", 32767) + "\n", std::nullopt, 2},
        // A warning that stays: the design was exported with 6 digits.
        {"a row of 16 six-digit numbers", repeated_lines("0.123456 ", 16) + "\n",
         repeated_lines("0.123456\n", 16), 1},
    };
    for (const Repair& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        write_file(folder / "in.txt", c.input);
        const std::string old = "an older FIXED\n";
        write_file(folder / "fixed.txt", old);
        std::vector<std::string> arguments = {"--fix", "fixed.txt"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("in.txt");
        const ProcessResult result = run_check(arguments, folder.path());
        EXPECT_EQ(result.status, c.status) << result.out << result.err;
        EXPECT_EQ(read_file(folder / "fixed.txt"), c.fixed.value_or(old)) << result.out;
        EXPECT_EQ(read_file(folder / "in.txt"), c.input);
        EXPECT_EQ(entries_in(folder.path()), 2U);
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace
}  // namespace tapsplit::testing
