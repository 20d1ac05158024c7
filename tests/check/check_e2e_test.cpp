// tapsplit-check from outside, on files as filter design tools export them
// and on the inputs where tapsplit reads something other than what a user
// meant: standard output, standard error and status, all compared whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/check_runner.hpp"
#include "check/check_texts.hpp"
#include "example_files.hpp"

namespace tapsplit::testing {
namespace {

using namespace check_texts;

// One run of the checker on one file: the file's name and bytes, then the whole standard output
// and the exit status expected. Standard error has no field, since the loop expects it empty for
// each case.
struct Case {
    const char* name;
    const char* file;
    // A std::string, so that it can hold zero bytes. The zero.txt case passes the length 7 with
    // its literal, because without it the string would end at the zero byte after the 2. Control
    // bytes are written as octal escapes, which take at most three digits: in \0323 the byte is
    // \032, Ctrl-Z, and the 3 is text, where a hexadecimal escape would run on into the digits.
    std::string input;
    // Put together in the order the checker prints: the diagnostics of lines, the errors about the
    // file as a whole, then the summary. The three counts in summary() are the pieces that hold a
    // number, the warnings and the errors, so they must agree with the diagnostics listed before
    // them.
    std::string out;
    // 2 when at least one error is expected, 1 for warnings alone, 0 for neither. The octave row
    // gives 1 although its 64 numbers yield only four taps: it still converts.
    int status;
};

TEST(CheckProgram, ReportsHowTapsplitReadsEachExportStyle) {
    const std::string utf16_line_1 =
        "\\xFF\\xFE0\\x00."
        "\\x000\\x000\\x000\\x007\\x006\\x008\\x000\\x002\\x001\\x000\\x004\\x001\\x004\\x009"
        "\\x001\\x006\\x00\\r\\x00";
    const std::string utf16_line_2 =
        "\\x000\\x00."
        "\\x000\\x000\\x000\\x005\\x000\\x004\\x002\\x003\\x003\\x000\\x007\\x005\\x006\\x009\\x001"
        "\\x002\\x00\\r\\x00";
    const std::string utf16_line_3 =
        "\\x00-\\x000\\x00."
        "\\x000\\x000\\x000\\x005\\x006\\x004\\x006\\x002\\x007\\x009\\x008\\x007\\x008\\x005"
        "\\x003\\x007\\x00\\r\\x00";
    const std::string utf16_line_4 =
        "\\x00-\\x000\\x00."
        "\\x000\\x000\\x001\\x000\\x006\\x005\\x007\\x001\\x003\\x004\\x002\\x002\\x007\\x007"
        "\\x008\\x00\\r\\x00";
    // The text expected for a value past the range of double, such as 1e400, whatever the
    // platform. It is the spelling of older Microsoft C runtimes, with three exponent digits.
    // Negative infinity is the same text behind a minus sign.
    const std::string infinity = "1.#INF00000e+000";
    // The piece counts follow from the piece size of 255 characters, the line feed included. The
    // 985 characters of octave_row.txt make 4 pieces (3 x 255 = 765, 220 left), an even count that
    // converts. The 1624 of numpy_row.txt make 7 (6 x 255 = 1530, 94 left), which is odd and
    // refused. In l255.txt the line has 255 characters before its line feed, so the line feed
    // alone is the second piece, at column 256, and holds no number.
    const Case cases[] = {
        {"octave row", "octave_row.txt", fixture("octave_row.txt"),
         warning("octave_row.txt", 1, row_vector(64, true)) +
             warning("octave_row.txt", 1, long_line(985, 4)) + summary("octave_row.txt", 4, 2, 0, converts),
         1},
        {"numpy row", "numpy_row.txt", fixture("numpy_row.txt"),
         warning("numpy_row.txt", 1, row_vector(64, true)) + warning("numpy_row.txt", 1, long_line(1624, 7)) +
             file_error("numpy_row.txt", odd_taps(7)) + summary("numpy_row.txt", 7, 2, 1, refuses(odd_count)),
         2},
        {"csv row", "csv_row.txt", fixture("csv_row.txt"),
         warning("csv_row.txt", 1, row_vector(8)) + file_error("csv_row.txt", odd_taps(1)) +
             summary("csv_row.txt", 1, 1, 1, refuses(odd_count)),
         2},
        {"bom", "bom.txt", fixture("bom.txt"),
         error("bom.txt", 1,
               no_number("\\xEF\\xBB\\xBF0.0007680210414916",
                         "a UTF-8 byte-order mark before the number: save the file without it")) +
             file_error("bom.txt", odd_taps(7)) + summary("bom.txt", 7, 0, 2, refuses_at(1)),
         2},
        {"utf16le", "utf16le.txt", fixture("utf16le.txt"),
         error("utf16le.txt", 1, no_number(utf16_line_1, utf16)) +
             error("utf16le.txt", 2, no_number(utf16_line_2, utf16)) +
             error("utf16le.txt", 3, no_number(utf16_line_3, utf16)) +
             error("utf16le.txt", 4, no_number(utf16_line_4, utf16)) +
             error("utf16le.txt", 5, no_number("\\x00", "a zero byte: the line's text ends there")) +
             summary("utf16le.txt", 0, 0, 5, refuses_at(1)),
         2},
        {"comma decimal", "comma_decimal.txt", fixture("comma_decimal.txt"),
         warning("comma_decimal.txt", 1, decimal_comma("0,0007680210414916", "0.000000000e+000")) +
             warning("comma_decimal.txt", 2, decimal_comma("0,0005042330756912", "0.000000000e+000")) +
             warning("comma_decimal.txt", 3, decimal_comma("-0,0005646279878537", "0.000000000e+000")) +
             warning("comma_decimal.txt", 4, decimal_comma("-0,001065713422778", "0.000000000e+000")) +
             summary("comma_decimal.txt", 4, 4, 0, converts),
         1},
        {"d exponent", "d_exponent.txt", fixture("d_exponent.txt"),
         warning("d_exponent.txt", 1, d_exponent("7.6802104149D-04", "7.680210415e+000")) +
             warning("d_exponent.txt", 2, d_exponent("5.0423307569D-04", "5.042330757e+000")) +
             warning("d_exponent.txt", 3, d_exponent("-5.6462798785D-04", "-5.646279879e+000")) +
             warning("d_exponent.txt", 4, d_exponent("-1.0657134228D-03", "-1.065713423e+000")) +
             summary("d_exponent.txt", 4, 4, 0, converts),
         1},
        {"blank last line", "blank_last_line.txt", fixture("blank_last_line.txt"),
         error("blank_last_line.txt", 5, no_number("", empty_line)) +
             summary("blank_last_line.txt", 4, 0, 1, refuses_at(5)),
         2},
        {"odd length", "odd_length.txt", fixture("odd_length.txt"),
         file_error("odd_length.txt", odd_taps(65)) + summary("odd_length.txt", 65, 0, 1, refuses(odd_count)),
         2},
        {"overflow pair", "overflow_pair.txt", fixture("overflow_pair.txt"),
         error("overflow_pair.txt", 3, pair_fault(true, 2, 3, 4)) +
             summary("overflow_pair.txt", 4, 0, 1, stops_in_pair_sum(true, 3, 4)),
         2},
        {"full precision, blanks, signs, mixed line ends", "good.txt",
         "+1.5\n"
         "   -2.5e-3\r\n"
         "1.000000000000000000e+00\n"
         "0.12345678901234567890123\n"
         "\t1\n"
         "2",
         summary("good.txt", 6, 0, 0, converts), 0},
        {"numpy default column", "column.txt",
         "7.680210414915958800e-04\n"
         "5.042330756912032900e-04\n"
         "-5.646279878537083900e-04\n"
         "-1.065713422777999900e-03\n",
         summary("column.txt", 4, 0, 0, converts), 0},
        {"Ctrl-Z and blanks after the data", "padded.txt",
         "1\r\n"
         "2\r\n"
         "\032\032\032\r\n",
         summary("padded.txt", 2, 0, 0, converts), 0},
        {"CR alone between numbers", "cr.txt",
         "1\r2\r3\r4\n"
         "5\n",
         warning("cr.txt", 1, lone_cr) + warning("cr.txt", 1, row_vector(4)) +
             summary("cr.txt", 2, 2, 0, converts),
         1},
        {"index,value CSV", "index_value.txt",
         "0,0.0030846\n"
         "1,-0.0012\n",
         warning("index_value.txt", 1, row_vector(2)) + warning("index_value.txt", 2, row_vector(2)) +
             summary("index_value.txt", 2, 2, 0, converts),
         1},
        {"line of 255 characters", "l255.txt", std::string("1").append(254, ' ').append("\n2\n"),
         error(
             "l255.txt", 1,
             no_number("", "the line feed after 255 characters, read as a piece of its own: shorten the line",
                       " at column 256")) +
             warning("l255.txt", 1, long_line(256, 2)) + summary("l255.txt", 2, 1, 1, refuses_at(1)),
         2},
        {"a number in the second piece of a line", "col.txt",
         std::string("1").append(254, ' ').append("3.08D-03\n"),
         warning("col.txt", 1,
                 "a D exponent? \"3.08D-03\" at column 256 reads as 3.080000000e+000; write e or E for the "
                 "exponent") +
             warning("col.txt", 1, row_vector(2, true)) + warning("col.txt", 1, long_line(264, 2)) +
             summary("col.txt", 2, 3, 0, converts),
         1},
        {"text after a Ctrl-Z", "ctrl_z.txt",
         "1\n"
         "2\n"
         "\0323 text\n",
         warning("ctrl_z.txt", 3, ctrl_z(1)) + summary("ctrl_z.txt", 2, 1, 0, converts), 1},
        {"zero byte after a number", "zero.txt", std::string("1\n2\000 3\n", 7),
         warning("zero.txt", 2, zero_byte(2)) + summary("zero.txt", 2, 1, 0, converts), 1},
        {"numbers cut at 64 characters", "cut.txt",
         "1." + std::string(62, '0') + "e-5\n1" + std::string(69, '0') + "\n0." + std::string(70, '0') +
             "1\n0." + std::string(80, '1') + "\n",
         warning("cut.txt", 1, cut_number(67, "1." + std::string(62, '0') + "e-5", "1.000000000e+000")) +
             warning("cut.txt", 2, cut_number(70, "1" + std::string(69, '0'), "1.000000000e+063")) +
             warning("cut.txt", 3, cut_number(73, "0." + std::string(70, '0') + "1", "0.000000000e+000")) +
             summary("cut.txt", 4, 3, 0, converts),
         1},
        {"beyond and below the range", "range.txt",
         "1e400\n"
         "1e-400\n",
         warning("range.txt", 1, beyond_range("1e400", infinity)) +
             warning("range.txt", 2, below_range("1e-400")) + summary("range.txt", 2, 2, 0, converts),
         1},
        {"no-break spaces, header, comment", "misc.txt",
         "\302\2400.5\n"
         "\2400.5\n"
         "taps\n"
         "# comment\n"
         "3,0.0030\n"
         "1 000\n",
         error("misc.txt", 1,
               no_number("\\xC2\\xA00.5", "a no-break space before the number: use a plain space")) +
             error("misc.txt", 2,
                   no_number("\\xA00.5", "a no-break space before the number: use a plain space")) +
             error("misc.txt", 3, no_number("taps", header_text)) +
             error("misc.txt", 4, no_number("# comment", "a comment? the file must hold numbers only")) +
             warning("misc.txt", 5, row_vector(2)) + warning("misc.txt", 6, row_vector(2)) +
             summary("misc.txt", 2, 2, 4, refuses_at(1)),
         2},
        {"infinities of opposite sign in a pair", "inf.txt",
         "1e999\n"
         "-1e999\n",
         warning("inf.txt", 1, beyond_range("1e999", infinity)) +
             warning("inf.txt", 2, beyond_range("-1e999", "-" + infinity)) +
             error("inf.txt", 1, pair_fault(false, 0, 1, 2)) +
             summary("inf.txt", 2, 2, 1, stops_in_pair_sum(false, 1, 2)),
         2},
        {"empty file", "empty.txt", "",
         file_error("empty.txt", no_line) + summary("empty.txt", 0, 0, 1, refuses(empty_input)), 2},
        {"Ctrl-Z as the first byte, text after it", "ctrl_z_first.txt", "\032abc",
         warning("ctrl_z_first.txt", 1, ctrl_z(1)) + file_error("ctrl_z_first.txt", no_line) +
             summary("ctrl_z_first.txt", 0, 1, 1, refuses(empty_input)),
         2},
        {"terminal control bytes are escaped", "escape.txt",
         "\033[31mred\n"
         "1\n",
         error("escape.txt", 1, no_number("\\x1B[31mred")) + file_error("escape.txt", odd_taps(1)) +
             summary("escape.txt", 1, 0, 2, refuses_at(1)),
         2},
        {"32,767 lines", "lines_32767.txt", repeated_lines("1\n", 32767),
         file_error("lines_32767.txt", odd_taps(32767)) +
             summary("lines_32767.txt", 32767, 0, 1, refuses(odd_count)),
         2},
        {"32,768 lines", "lines_32768.txt", repeated_lines("1\n", 32768),
         file_error("lines_32768.txt", too_many(32768)) +
             summary("lines_32768.txt", 32768, 0, 1, refuses(too_many_taps)),
         2},
        // tapsplit's counting pass refuses these before any pair sum is
        // reached: the faulting pair is reported, but it is not the ending.
        {"an overflowing pair before a piece without a number", "ovf_abc.txt",
         "1e308\n"
         "1e308\n"
         "abc\n"
         "1\n"
         "2\n",
         error("ovf_abc.txt", 1, pair_fault(true, 0, 1, 2)) +
             error("ovf_abc.txt", 3, no_number("abc", header_text)) +
             summary("ovf_abc.txt", 4, 0, 2, refuses_at(3)),
         2},
        {"+inf plus -inf before an empty line", "inf_empty.txt",
         "1e999\n"
         "-1e999\n"
         "\n"
         "1\n",
         warning("inf_empty.txt", 1, beyond_range("1e999", infinity)) +
             warning("inf_empty.txt", 2, beyond_range("-1e999", "-" + infinity)) +
             error("inf_empty.txt", 1, pair_fault(false, 0, 1, 2)) +
             error("inf_empty.txt", 3, no_number("", empty_line)) + file_error("inf_empty.txt", odd_taps(3)) +
             summary("inf_empty.txt", 3, 2, 3, refuses_at(3)),
         2},
        {"an overflowing pair before an odd count", "ovf_odd.txt",
         "1e308\n"
         "1e308\n"
         "1\n",
         error("ovf_odd.txt", 1, pair_fault(true, 0, 1, 2)) + file_error("ovf_odd.txt", odd_taps(3)) +
             summary("ovf_odd.txt", 3, 0, 2, refuses(odd_count)),
         2},
        {"+inf plus -inf before an odd count", "inf_odd.txt",
         "1\n"
         "2\n"
         "-1e999\n"
         "1e999\n"
         "3\n",
         warning("inf_odd.txt", 3, beyond_range("-1e999", "-" + infinity)) +
             warning("inf_odd.txt", 4, beyond_range("1e999", infinity)) +
             error("inf_odd.txt", 3, pair_fault(false, 2, 3, 4)) + file_error("inf_odd.txt", odd_taps(5)) +
             summary("inf_odd.txt", 5, 2, 2, refuses(odd_count)),
         2},
        {"an overflowing pair before more than 32,766 pieces", "ovf_many.txt",
         "-1e308\n-1e308\n" + repeated_lines("1\n", 32766),
         error("ovf_many.txt", 1, pair_fault(true, 0, 1, 2)) + file_error("ovf_many.txt", too_many(32768)) +
             summary("ovf_many.txt", 32768, 0, 2, refuses(too_many_taps)),
         2},
        {"a piece without a number between the members of an overflowing pair", "ovf_between.txt",
         "1e308\n"
         "x\n"
         "1e308\n",
         error("ovf_between.txt", 2, no_number("x", header_text)) +
             error("ovf_between.txt", 1, pair_fault(true, 0, 1, 3)) +
             summary("ovf_between.txt", 2, 0, 2, refuses_at(2)),
         2},
    };
    // In cut.txt only the first 64 characters of a number count. On its first line, 1. and 62
    // zeros fill them, so the e-5 is lost and the number reads as 1. The second line keeps 63 of
    // its 69 zeros and reads as 1e63, and the third loses its final 1 and reads as 0. The fourth,
    // 82 characters long, is expected to pass without a warning.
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

// The verdict stands whether or not tapsplit itself agrees: these cases are
// run through the converter too, and the summary must name its status and the
// first line of its message.
TEST(CheckProgram, SummaryNamesTheConvertersOwnOutcome) {
    const struct {
        const char* name;
        std::string input;
        int tapsplit_status;
        std::string outcome;
    } cases[] = {
        {"octave row", fixture("octave_row.txt"), 0, converts},
        {"odd length", fixture("odd_length.txt"), 1, refuses(odd_count)},
        {"blank last line", fixture("blank_last_line.txt"), 1, refuses_at(5)},
        {"overflow pair", fixture("overflow_pair.txt"), 132, stops_in_pair_sum(true, 3, 4)},
        {"an overflowing pair before a piece without a number", "1e308\n1e308\nabc\n1\n2\n", 1,
         refuses_at(3)},
        {"+inf plus -inf before an empty line", "1e999\n-1e999\n\n1\n", 1, refuses_at(3)},
        {"an overflowing pair before an odd count", "1e308\n1e308\n1\n", 1, refuses(odd_count)},
        {"an overflowing pair before more than 32,766 pieces",
         "1e308\n1e308\n" + repeated_lines("1\n", 32766), 1, refuses(too_many_taps)},
        {"a piece without a number between the members of a pair", "1e308\nx\n1e308\n", 1, refuses_at(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        write_file(folder / "in.txt", c.input);
        const ProcessResult converted = run_program({"in.txt", "out.rad2"}, folder.path());
        EXPECT_EQ(converted.status, c.tapsplit_status);
        // A conversion that succeeds has no message to look for; then only the end of the summary
        // is checked.
        if (c.tapsplit_status != 0) {
            // The search runs in the expected text, not in the checker's output. It ties the
            // wording in check_texts to what the converter really printed, and the comparison
            // below ties the checker to the same wording, so a message changed in one program
            // alone fails one of the two.
            EXPECT_NE(c.outcome.find("(status " + std::to_string(c.tapsplit_status) +
                                     "): " + first_line(converted.err)),
                      std::string::npos);
        }
        const ProcessResult result = run_check({"in.txt"}, folder.path());
        // The summary is the last line.
        EXPECT_TRUE(result.out.size() > c.outcome.size() &&
                    result.out.compare(result.out.size() - c.outcome.size() - native("\n").size(),
                                       std::string::npos, c.outcome + native("\n")) == 0)
            << result.out;
    }
}

TEST(CheckProgram, ShowsTheFirstFiftyDiagnosticsThenCountsTheRest) {
    ScratchFolder folder;
    write_file(folder / "many.txt", repeated_lines("x\n", 60));
    std::string expected;
    for (std::uint64_t line = 1; line <= 50; ++line)
        expected += error("many.txt", line, no_number("x", header_text));
    expected += "many.txt: 10 more diagnostics not shown (the first 50 are)\n";
    expected += summary("many.txt", 0, 0, 60, refuses_at(1));
    const ProcessResult result = run_check({"many.txt"}, folder.path());
    EXPECT_EQ(result.out, native(expected));
    EXPECT_EQ(result.status, 2);
}

TEST(CheckProgram, FileNamesAreEscapedLikeTheLinesTheyQuote) {
    ScratchFolder folder;
    // ESC ]0; with a closing BEL is the sequence that gives a terminal window a new title, so a
    // name printed raw would act on the terminal. Neither escape runs on into the name, since ]
    // and the point are not hexadecimal digits.
    const std::string name = "in\x1b]0;x\x07.txt";
#ifdef _WIN32
    // GTEST_SKIP returns from the test, so on Windows the file below is not created.
    GTEST_SKIP() << "Windows file names hold no control characters";
#endif
    write_file(folder / name, "1\n2\n");
    const ProcessResult result = run_check({name}, folder.path());
    EXPECT_EQ(result.out, native(summary("in\\x1B]0;x\\x07.txt", 2, 0, 0, converts)));
}

TEST(CheckProgram, ReadsStandardInputByAMinus) {
    ScratchFolder folder;
    const std::string input = four_tap_example;
    const ProcessResult piped = run_check({"-"}, folder.path(), &input);
    EXPECT_EQ(piped.out, native(summary("-", 4, 0, 0, converts)));
    EXPECT_EQ(piped.status, 0);
#ifndef _WIN32
    // Here the source is a path like any other, so the summary must show /dev/stdin and not the
    // minus. Windows has no such path.
    const ProcessResult device = run_check({"/dev/stdin"}, folder.path(), &input);
    EXPECT_EQ(device.out, native(summary("/dev/stdin", 4, 0, 0, converts)));
#endif
    // A source read once is read again from its copy for the comparison.
    write_file(folder / "out.rad2", example("four_taps.rad2"));
    // Four taps make a radix-2 file of six lines: two even taps, two odd taps and two pair sums,
    // hence the 6 in matches().
    const ProcessResult compared = run_check({"-", "out.rad2"}, folder.path(), &input);
    EXPECT_EQ(compared.out, native(summary("-", 4, 0, 0, converts) + matches("out.rad2", "-", 6) +
                                   realizes("out.rad2", "-", within("-321.6"), no_coefficient_differs)));
    EXPECT_EQ(compared.status, 0);
    // After --, a name that starts with a minus is a file's.
    write_file(folder / "-in.txt", input);
    const ProcessResult named = run_check({"--", "-in.txt"}, folder.path());
    EXPECT_EQ(named.out, native(summary("-in.txt", 4, 0, 0, converts)));
}

// One run judged by its command line. Unlike Case it has a field for standard error, where
// complaints about arguments and unopened files must appear.
struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    // 0 for a request that is answered, here --version, and 3 when the arguments are wrong or a
    // file cannot be opened. The 1 and 2 of a finished check do not occur here.
    int status;
};

TEST(CheckProgram, CommandLine) {
    const std::string usage = "Usage: tapsplit-check [OPTION]... [--] SOURCE [RADIX2FILE]\n";
    const std::string try_help = "Try 'tapsplit-check --help'.\n";
    // A wrong command line is answered with the complaint, the usage line and the pointer to
    // --help; a file that cannot be opened, with one line alone. That line has the same wording
    // for a missing file and for a folder. With three names the message quotes c, the first one
    // too many.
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
        // The missing.rad2 case needs this file: with the source in place, the complaint must be
        // about the second name.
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
    // rfind from position 0 can match only at the very start, so this asks whether the output
    // begins with the usage line. Otherwise it gives npos, which is not 0. The rest of the help
    // text is free to change, apart from the words looked for below.
    EXPECT_EQ(result.out.rfind(native("Usage: tapsplit-check [OPTION]... [--] SOURCE [RADIX2FILE]\n"), 0),
              0U);
    EXPECT_NE(result.out.find("Exit status"), std::string::npos);
}

}  // namespace
}  // namespace tapsplit::testing
