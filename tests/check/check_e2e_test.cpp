// tapsplit-check from outside, on files as filter design tools export them
// and on the inputs where tapsplit reads something other than what a user
// meant: standard output, standard error and status, all compared whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/check_runner.hpp"
#include "example_files.hpp"

namespace tapsplit::testing {
namespace {

struct Case {
    const char* name;
    const char* file;
    std::string input;
    std::string out;
    int status;
};

TEST(CheckProgram, ReportsHowTapsplitReadsEachExportStyle) {
    const Case cases[] = {
        {"octave row", "octave_row.txt", fixture("octave_row.txt"),
         "octave_row.txt:1: warning: 64 numbers on one line, of which tapsplit reads only the first of each "
         "piece: a row vector? write one coefficient per line\n"
         "octave_row.txt:1: warning: a line of 985 characters is read as 4 pieces of at most 255, each read "
         "as a coefficient of its own\n"
         "octave_row.txt: summary: 4 taps, 2 warnings, 0 errors: tapsplit converts this file (status 0)\n",
         1},
        {"numpy row", "numpy_row.txt", fixture("numpy_row.txt"),
         "numpy_row.txt:1: warning: 64 numbers on one line, of which tapsplit reads only the first of each "
         "piece: a row vector? write one coefficient per line\n"
         "numpy_row.txt:1: warning: a line of 1624 characters is read as 7 pieces of at most 255, each read "
         "as a coefficient of its own\n"
         "numpy_row.txt: error: Error: # of taps and filter coeff. must be even! (7 taps; append one line "
         "holding 0, which leaves the filter's response unchanged)\n"
         "numpy_row.txt: summary: 7 taps, 2 warnings, 1 error: tapsplit refuses this file (status 1): Error: "
         "# of taps and filter coeff. must be even!\n",
         2},
        {"csv row", "csv_row.txt", fixture("csv_row.txt"),
         "csv_row.txt:1: warning: 8 numbers on one line, of which tapsplit reads only the first: a row "
         "vector? write one coefficient per line\n"
         "csv_row.txt: error: Error: # of taps and filter coeff. must be even! (1 tap; append one line "
         "holding 0, which leaves the filter's response unchanged)\n"
         "csv_row.txt: summary: 1 tap, 1 warning, 1 error: tapsplit refuses this file (status 1): Error: # "
         "of taps and filter coeff. must be even!\n",
         2},
        {"bom", "bom.txt", fixture("bom.txt"),
         "bom.txt:1: error: Error: flt pnt number not found: line=\"\\xEF\\xBB\\xBF0.0007680210414916\" (a "
         "UTF-8 byte-order mark before the number: save the file without it)\n"
         "bom.txt: error: Error: # of taps and filter coeff. must be even! (7 taps; append one line holding "
         "0, which leaves the filter's response unchanged)\n"
         "bom.txt: summary: 7 taps, 0 warnings, 2 errors: tapsplit refuses this file at line 1 (status 1): "
         "Error: flt pnt number not found:\n",
         2},
        {"utf16le", "utf16le.txt", fixture("utf16le.txt"),
         "utf16le.txt:1: error: Error: flt pnt number not found: "
         "line=\"\\xFF\\xFE0\\x00."
         "\\x000\\x000\\x000\\x007\\x006\\x008\\x000\\x002\\x001\\x000\\x004\\x001\\x004\\x009\\x001\\x006\\x"
         "00\\r\\x00\" (UTF-16 text: save the file as ASCII or UTF-8)\n"
         "utf16le.txt:2: error: Error: flt pnt number not found: "
         "line=\"\\x000\\x00."
         "\\x000\\x000\\x000\\x005\\x000\\x004\\x002\\x003\\x003\\x000\\x007\\x005\\x006\\x009\\x001\\x002\\x"
         "00\\r\\x00\" (UTF-16 text: save the file as ASCII or UTF-8)\n"
         "utf16le.txt:3: error: Error: flt pnt number not found: "
         "line=\"\\x00-\\x000\\x00."
         "\\x000\\x000\\x000\\x005\\x006\\x004\\x006\\x002\\x007\\x009\\x008\\x007\\x008\\x005\\x003\\x007\\x"
         "00\\r\\x00\" (UTF-16 text: save the file as ASCII or UTF-8)\n"
         "utf16le.txt:4: error: Error: flt pnt number not found: "
         "line=\"\\x00-\\x000\\x00."
         "\\x000\\x000\\x001\\x000\\x006\\x005\\x007\\x001\\x003\\x004\\x002\\x002\\x007\\x007\\x008\\x00\\r"
         "\\x00\" (UTF-16 text: save the file as ASCII or UTF-8)\n"
         "utf16le.txt:5: error: Error: flt pnt number not found: line=\"\\x00\" (a zero byte: the line's "
         "text ends there)\n"
         "utf16le.txt: summary: 0 taps, 0 warnings, 5 errors: tapsplit refuses this file at line 1 (status "
         "1): Error: flt pnt number not found:\n",
         2},
        {"comma decimal", "comma_decimal.txt", fixture("comma_decimal.txt"),
         "comma_decimal.txt:1: warning: a decimal comma? \"0,0007680210414916\" reads as 0.000000000e+000; "
         "write a point as the decimal separator\n"
         "comma_decimal.txt:2: warning: a decimal comma? \"0,0005042330756912\" reads as 0.000000000e+000; "
         "write a point as the decimal separator\n"
         "comma_decimal.txt:3: warning: a decimal comma? \"-0,0005646279878537\" reads as 0.000000000e+000; "
         "write a point as the decimal separator\n"
         "comma_decimal.txt:4: warning: a decimal comma? \"-0,001065713422778\" reads as 0.000000000e+000; "
         "write a point as the decimal separator\n"
         "comma_decimal.txt: summary: 4 taps, 4 warnings, 0 errors: tapsplit converts this file (status 0)\n",
         1},
        {"d exponent", "d_exponent.txt", fixture("d_exponent.txt"),
         "d_exponent.txt:1: warning: a D exponent? \"7.6802104149D-04\" reads as 7.680210415e+000; write e "
         "or E for the exponent\n"
         "d_exponent.txt:2: warning: a D exponent? \"5.0423307569D-04\" reads as 5.042330757e+000; write e "
         "or E for the exponent\n"
         "d_exponent.txt:3: warning: a D exponent? \"-5.6462798785D-04\" reads as -5.646279879e+000; write e "
         "or E for the exponent\n"
         "d_exponent.txt:4: warning: a D exponent? \"-1.0657134228D-03\" reads as -1.065713423e+000; write e "
         "or E for the exponent\n"
         "d_exponent.txt: summary: 4 taps, 4 warnings, 0 errors: tapsplit converts this file (status 0)\n",
         1},
        {"blank last line", "blank_last_line.txt", fixture("blank_last_line.txt"),
         "blank_last_line.txt:5: error: Error: flt pnt number not found: line=\"\" (an empty line: delete "
         "it)\n"
         "blank_last_line.txt: summary: 4 taps, 0 warnings, 1 error: tapsplit refuses this file at line 5 "
         "(status 1): Error: flt pnt number not found:\n",
         2},
        {"odd length", "odd_length.txt", fixture("odd_length.txt"),
         "odd_length.txt: error: Error: # of taps and filter coeff. must be even! (65 taps; append one line "
         "holding 0, which leaves the filter's response unchanged)\n"
         "odd_length.txt: summary: 65 taps, 0 warnings, 1 error: tapsplit refuses this file (status 1): "
         "Error: # of taps and filter coeff. must be even!\n",
         2},
        {"overflow pair", "overflow_pair.txt", fixture("overflow_pair.txt"),
         "overflow_pair.txt:3: error: run-time error M6104: MATH (the pair sum of taps 2 and 3, lines 3 and "
         "4, overflows the double range; tapsplit stops with status 132)\n"
         "overflow_pair.txt: summary: 4 taps, 0 warnings, 1 error: tapsplit stops in the pair sum of lines 3 "
         "and 4 (status 132): run-time error M6104: MATH\n",
         2},
        {"full precision, blanks, signs, mixed line ends", "good.txt",
         "+1.5\n"
         "   -2.5e-3\r\n"
         "1.000000000000000000e+00\n"
         "0.12345678901234567890123\n"
         "\t1\n"
         "2",
         "good.txt: summary: 6 taps, 0 warnings, 0 errors: tapsplit converts this file (status 0)\n", 0},
        {"numpy default column", "column.txt",
         "7.680210414915958800e-04\n"
         "5.042330756912032900e-04\n"
         "-5.646279878537083900e-04\n"
         "-1.065713422777999900e-03\n",
         "column.txt: summary: 4 taps, 0 warnings, 0 errors: tapsplit converts this file (status 0)\n", 0},
        {"Ctrl-Z and blanks after the data", "padded.txt",
         "1\r\n"
         "2\r\n"
         "\032\032\032\r\n",
         "padded.txt: summary: 2 taps, 0 warnings, 0 errors: tapsplit converts this file (status 0)\n", 0},
        {"CR alone between numbers", "cr.txt",
         "1\r2\r3\r4\n"
         "5\n",
         "cr.txt:1: warning: carriage returns without line feeds: a CR alone ends no line, so these lines "
         "read as one; end each line with LF or CR LF\n"
         "cr.txt:1: warning: 4 numbers on one line, of which tapsplit reads only the first: a row vector? "
         "write one coefficient per line\n"
         "cr.txt: summary: 2 taps, 2 warnings, 0 errors: tapsplit converts this file (status 0)\n",
         1},
        {"index,value CSV", "index_value.txt",
         "0,0.0030846\n"
         "1,-0.0012\n",
         "index_value.txt:1: warning: 2 numbers on one line, of which tapsplit reads only the first: a row "
         "vector? write one coefficient per line\n"
         "index_value.txt:2: warning: 2 numbers on one line, of which tapsplit reads only the first: a row "
         "vector? write one coefficient per line\n"
         "index_value.txt: summary: 2 taps, 2 warnings, 0 errors: tapsplit converts this file (status 0)\n",
         1},
        {"line of 255 characters", "l255.txt", std::string("1").append(254, ' ').append("\n2\n"),
         "l255.txt:1: error: Error: flt pnt number not found: line=\"\" at column 256 (the line feed after "
         "255 characters, read as a piece of its own: shorten the line)\n"
         "l255.txt:1: warning: a line of 256 characters is read as 2 pieces of at most 255, each read as a "
         "coefficient of its own\n"
         "l255.txt: summary: 2 taps, 1 warning, 1 error: tapsplit refuses this file at line 1 (status 1): "
         "Error: flt pnt number not found:\n",
         2},
        {"a number in the second piece of a line", "col.txt",
         std::string("1").append(254, ' ').append("3.08D-03\n"),
         "col.txt:1: warning: a D exponent? \"3.08D-03\" at column 256 reads as 3.080000000e+000; write e or "
         "E for "
         "the exponent\n"
         "col.txt:1: warning: 2 numbers on one line, of which tapsplit reads only the first of each piece: a "
         "row "
         "vector? write one coefficient per line\n"
         "col.txt:1: warning: a line of 264 characters is read as 2 pieces of at most 255, each read as a "
         "coefficient of its own\n"
         "col.txt: summary: 2 taps, 3 warnings, 0 errors: tapsplit converts this file (status 0)\n",
         1},
        {"text after a Ctrl-Z", "ctrl_z.txt",
         "1\n"
         "2\n"
         "\0323 text\n",
         "ctrl_z.txt:3: warning: a Ctrl-Z byte at column 1 ends the data: nothing after it is read\n"
         "ctrl_z.txt: summary: 2 taps, 1 warning, 0 errors: tapsplit converts this file (status 0)\n",
         1},
        {"zero byte after a number", "zero.txt", std::string("1\n2\000 3\n", 7),
         "zero.txt:2: warning: a zero byte at column 2 ends the line's text: the rest of it is not read\n"
         "zero.txt: summary: 2 taps, 1 warning, 0 errors: tapsplit converts this file (status 0)\n",
         1},
        {"numbers cut at 64 characters", "cut.txt",
         "1." + std::string(62, '0') + "e-5\n1" + std::string(69, '0') + "\n0." + std::string(70, '0') +
             "1\n0." + std::string(80, '1') + "\n",
         "cut.txt:1: warning: a number of 67 characters is cut after 64 stored characters, which changes its "
         "magnitude: \"1.00000000000000000000000000000000000000000000000000000000000000e-5\" reads as "
         "1.000000000e+000; write it with fewer digits\n"
         "cut.txt:2: warning: a number of 70 characters is cut after 64 stored characters, which changes its "
         "magnitude: \"1000000000000000000000000000000000000000000000000000000000000000000000\" reads as "
         "1.000000000e+063; write it with fewer digits\n"
         "cut.txt:3: warning: a number of 73 characters is cut after 64 stored characters, which changes its "
         "magnitude: \"0.00000000000000000000000000000000000000000000000000000000000000000000001\" reads as "
         "0.000000000e+000; write it with fewer digits\n"
         "cut.txt: summary: 4 taps, 3 warnings, 0 errors: tapsplit converts this file (status 0)\n",
         1},
        {"beyond and below the range", "range.txt",
         "1e400\n"
         "1e-400\n",
         "range.txt:1: warning: \"1e400\" is beyond the double range and reads as 1.#INF00000e+000\n"
         "range.txt:2: warning: \"1e-400\" is below the double range and reads as zero\n"
         "range.txt: summary: 2 taps, 2 warnings, 0 errors: tapsplit converts this file (status 0)\n",
         1},
        {"no-break spaces, header, comment", "misc.txt",
         "\302\2400.5\n"
         "\2400.5\n"
         "taps\n"
         "# comment\n"
         "3,0.0030\n"
         "1 000\n",
         "misc.txt:1: error: Error: flt pnt number not found: line=\"\\xC2\\xA00.5\" (a no-break space "
         "before the number: use a plain space)\n"
         "misc.txt:2: error: Error: flt pnt number not found: line=\"\\xA00.5\" (a no-break space before the "
         "number: use a plain space)\n"
         "misc.txt:3: error: Error: flt pnt number not found: line=\"taps\" (header text? the file must hold "
         "numbers only)\n"
         "misc.txt:4: error: Error: flt pnt number not found: line=\"# comment\" (a comment? the file must "
         "hold numbers only)\n"
         "misc.txt:5: warning: 2 numbers on one line, of which tapsplit reads only the first: a row vector? "
         "write one coefficient per line\n"
         "misc.txt:6: warning: 2 numbers on one line, of which tapsplit reads only the first: a row vector? "
         "write one coefficient per line\n"
         "misc.txt: summary: 2 taps, 2 warnings, 4 errors: tapsplit refuses this file at line 1 (status 1): "
         "Error: flt pnt number not found:\n",
         2},
        {"infinities of opposite sign in a pair", "inf.txt",
         "1e999\n"
         "-1e999\n",
         "inf.txt:1: warning: \"1e999\" is beyond the double range and reads as 1.#INF00000e+000\n"
         "inf.txt:2: warning: \"-1e999\" is beyond the double range and reads as -1.#INF00000e+000\n"
         "inf.txt:1: error: run-time error M6101: MATH (the pair sum of taps 0 and 1, lines 1 and 2, is +inf "
         "plus -inf; tapsplit stops with status 129)\n"
         "inf.txt: summary: 2 taps, 2 warnings, 1 error: tapsplit stops in the pair sum of lines 1 and 2 "
         "(status 129): run-time error M6101: MATH\n",
         2},
        {"empty file", "empty.txt", "",
         "empty.txt: error: Error: input file is empty (no line before the end of the data)\n"
         "empty.txt: summary: 0 taps, 0 warnings, 1 error: tapsplit refuses this file (status 1): Error: "
         "input file is empty\n",
         2},
        {"Ctrl-Z as the first byte, text after it", "ctrl_z_first.txt", "\032abc",
         "ctrl_z_first.txt:1: warning: a Ctrl-Z byte at column 1 ends the data: nothing after it is read\n"
         "ctrl_z_first.txt: error: Error: input file is empty (no line before the end of the data)\n"
         "ctrl_z_first.txt: summary: 0 taps, 1 warning, 1 error: tapsplit refuses this file (status 1): "
         "Error: input file is empty\n",
         2},
        {"terminal control bytes are escaped", "escape.txt",
         "\033[31mred\n"
         "1\n",
         "escape.txt:1: error: Error: flt pnt number not found: line=\"\\x1B[31mred\"\n"
         "escape.txt: error: Error: # of taps and filter coeff. must be even! (1 tap; append one line "
         "holding 0, which leaves the filter's response unchanged)\n"
         "escape.txt: summary: 1 tap, 0 warnings, 2 errors: tapsplit refuses this file at line 1 (status 1): "
         "Error: flt pnt number not found:\n",
         2},
        {"32,767 lines", "lines_32767.txt", repeated_lines("1\n", 32767),
         "lines_32767.txt: error: Error: # of taps and filter coeff. must be even! (32767 taps; append one "
         "line holding 0, which leaves the filter's response unchanged)\n"
         "lines_32767.txt: summary: 32767 taps, 0 warnings, 1 error: tapsplit refuses this file (status 1): "
         "Error: # of taps and filter coeff. must be even!\n",
         2},
        {"32,768 lines", "lines_32768.txt", repeated_lines("1\n", 32768),
         "lines_32768.txt: error: Error: # of taps exceeds 32766! (32768 taps)\n"
         "lines_32768.txt: summary: 32768 taps, 0 warnings, 1 error: tapsplit refuses this file (status 1): "
         "Error: # of taps exceeds 32766!\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        write_file(folder / c.file, c.input);
        const ProcessResult result = run_check({c.file}, folder.path());
        EXPECT_EQ(result.out, native(c.out));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, c.status);
    }
}

// The verdict stands whether or not tapsplit itself agrees: every case above
// is run through the converter too.
TEST(CheckProgram, SummaryNamesTheConvertersOwnOutcome) {
    const struct {
        const char* fixture;
        int tapsplit_status;
        const char* outcome;
    } cases[] = {
        {"octave_row.txt", 0, "tapsplit converts this file (status 0)"},
        {"odd_length.txt", 1, "(status 1): Error: # of taps and filter coeff. must be even!"},
        {"blank_last_line.txt", 1, "(status 1): Error: flt pnt number not found:"},
        {"overflow_pair.txt", 132, "(status 132): run-time error M6104: MATH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        ScratchFolder folder;
        write_file(folder / "in.txt", fixture(c.fixture));
        EXPECT_EQ(run_program({"in.txt", "out.rad2"}, folder.path()).status, c.tapsplit_status);
        const ProcessResult result = run_check({"in.txt"}, folder.path());
        EXPECT_NE(result.out.find(c.outcome), std::string::npos) << result.out;
    }
}

TEST(CheckProgram, ShowsTheFirstFiftyDiagnosticsThenCountsTheRest) {
    ScratchFolder folder;
    write_file(folder / "many.txt", repeated_lines("x\n", 60));
    std::string expected;
    for (int line = 1; line <= 50; ++line) {
        expected +=
            "many.txt:" + std::to_string(line) +
            ": error: Error: flt pnt number not found: line=\"x\" (header text? the file must hold numbers "
            "only)\n";
    }
    expected += "many.txt: 10 more diagnostics not shown (the first 50 are)\n";
    expected +=
        "many.txt: summary: 0 taps, 0 warnings, 60 errors: tapsplit refuses this file at line 1 (status 1): "
        "Error: "
        "flt pnt number not found:\n";
    const ProcessResult result = run_check({"many.txt"}, folder.path());
    EXPECT_EQ(result.out, native(expected));
    EXPECT_EQ(result.status, 2);
}

TEST(CheckProgram, FileNamesAreEscapedLikeTheLinesTheyQuote) {
    ScratchFolder folder;
    const std::string name = "in\x1b]0;x\x07.txt";
#ifdef _WIN32
    GTEST_SKIP() << "Windows file names hold no control characters";
#endif
    write_file(folder / name, "1\n2\n");
    const ProcessResult result = run_check({name}, folder.path());
    EXPECT_EQ(
        result.out,
        native("in\\x1B]0;x\\x07.txt: summary: 2 taps, 0 warnings, 0 errors: tapsplit converts this file "
               "(status 0)\n"));
}

TEST(CheckProgram, ReadsStandardInputByAMinus) {
    ScratchFolder folder;
    const std::string input = four_tap_example;
    const std::string summary =
        ": summary: 4 taps, 0 warnings, 0 errors: tapsplit converts this file (status 0)\n";
    const ProcessResult piped = run_check({"-"}, folder.path(), &input);
    EXPECT_EQ(piped.out, native(std::string("-").append(summary)));
    EXPECT_EQ(piped.status, 0);
#ifndef _WIN32
    const ProcessResult device = run_check({"/dev/stdin"}, folder.path(), &input);
    EXPECT_EQ(device.out, native(std::string("/dev/stdin").append(summary)));
#endif
    // A source read once is read again from its copy for the comparison.
    write_file(folder / "out.rad2", example("four_taps.rad2"));
    const ProcessResult compared = run_check({"-", "out.rad2"}, folder.path(), &input);
    EXPECT_EQ(
        compared.out,
        native(std::string("-").append(summary).append(
            "out.rad2: summary: matches what tapsplit writes from - (6 lines)\n"
            "out.rad2: summary: the radix-2 file realizes - to within -321.6 dB; no coefficient differs\n")));
    EXPECT_EQ(compared.status, 0);
    // After --, a name that starts with a minus is a file's.
    write_file(folder / "-in.txt", input);
    const ProcessResult named = run_check({"--", "-in.txt"}, folder.path());
    EXPECT_EQ(named.out, native(std::string("-in.txt").append(summary)));
}

struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    int status;
};

TEST(CheckProgram, CommandLine) {
    const std::string usage = "Usage: tapsplit-check [OPTION]... [--] SOURCE [RADIX2FILE]\n";
    const std::string try_help = "Try 'tapsplit-check --help'.\n";
    const CommandCase cases[] = {
        {"version", {"--version"}, "tapsplit-check " TAPSPLIT_TEST_VERSION "\n", "", 0},
        {"no file", {}, "", "tapsplit-check: no SOURCE given\n" + usage + try_help, 3},
        {"unknown option", {"-x", "in.txt"}, "", "tapsplit-check: unknown option -x\n" + usage + try_help, 3},
        {"three files",
         {"a", "b", "c"},
         "",
         "tapsplit-check: too many file names, from c\n" + usage + try_help,
         3},
        {"standard input for both files",
         {"-", "-"},
         "",
         "tapsplit-check: SOURCE and RADIX2FILE cannot both be standard input\n" + usage + try_help,
         3},
        {"missing source",
         {"missing.txt"},
         "",
         "tapsplit-check: cannot open missing.txt: no such file, no access, or a folder\n",
         3},
        {"folder as source",
         {"."},
         "",
         "tapsplit-check: cannot open .: no such file, no access, or a folder\n",
         3},
        {"missing radix-2 file",
         {"in.txt", "missing.rad2"},
         "",
         "tapsplit-check: cannot open missing.rad2: no such file, no access, or a folder\n",
         3},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        write_file(folder / "in.txt", four_tap_example);
        const ProcessResult result = run_check(c.arguments, folder.path());
        EXPECT_EQ(result.out, native(c.out));
        EXPECT_EQ(result.err, native(c.err));
        EXPECT_EQ(result.status, c.status);
    }
}

TEST(CheckProgram, HelpGoesToStandardOutput) {
    ScratchFolder folder;
    const ProcessResult result = run_check({"--help"}, folder.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.rfind(native("Usage: tapsplit-check [OPTION]... [--] SOURCE [RADIX2FILE]\n"), 0),
              0U);
    EXPECT_NE(result.out.find("Exit status"), std::string::npos);
}

}  // namespace
}  // namespace tapsplit::testing
