// tapsplit-check --response, --plot and --points from outside: the table and
// the picture of the shipped example are the same bytes on every system, the
// rebuilt structure realizes the source to within the ten-digit rounding,
// files tapsplit refuses draw what it reads, and an output file is written
// whole, in a place of its own, or not at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_runner.hpp"
#include "example_files.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tapsplit::testing {
namespace {

namespace fs = std::filesystem;

// Runs tapsplit-check with its drawing options and checks the files it writes as well as its
// messages and exit status. Tables are read back through table_rows() and, where numbers matter,
// held against a response computed here from the taps by peak_of(); elsewhere they are compared
// byte for byte with a stored file or a second run. Scratch folders are seeded with older files,
// folders or pipes to show what an output may replace. Status 3 stands for a bad command line or
// an output that cannot be written, whatever the check of the source found.
const std::string usage = "Usage: tapsplit-check [OPTION]... [--] SOURCE [RADIX2FILE]\n";
const std::string try_help = "Try 'tapsplit-check --help'.\n";

// The complete standard output for the shipped pair. Asking for a table that can be drawn adds no
// line to it. The 64 taps give 64 / 2 * 3 = 96 lines.
const std::string lowpass_summary =
    "lowpass64.txt: summary: 64 taps, 0 warnings, 0 errors: tapsplit converts this file (status 0)\n"
    "lowpass64.rad2: summary: matches what tapsplit writes from lowpass64.txt (96 lines)\n"
    "lowpass64.rad2: summary: the radix-2 file realizes lowpass64.txt to within -200.5 dB; the largest "
    "relative coefficient difference is 3.97e-10 (line 71)\n";

// Works on copies, so that a test which names an input as an output cannot touch the shipped
// examples.
void copy_lowpass(const ScratchFolder& folder) {
    write_file(folder / "lowpass64.txt", example("lowpass64.txt"));
    write_file(folder / "lowpass64.rad2", example("lowpass64.rad2"));
}

// Each line of a table, split at its tabs, read back as numbers.
std::vector<std::vector<double>> table_rows(const std::string& table) {
    // Rows keep whatever number of fields they have, so callers check the width themselves. A
    // table with a header alone, or with nothing, gives no rows.
    std::vector<std::vector<double>> rows;
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::vector<double> row;
        std::istringstream fields(line);
        // A "-inf" cell is a level of zero: pow(10, -inf / 20) gives 0 in the callers. Any other
        // text that does not start with a number makes stod throw, which fails the test.
        std::string field;
        while (std::getline(fields, field, '\t'))
            row.push_back(field == "-inf" ? -std::numeric_limits<double>::infinity() : std::stod(field));
        rows.push_back(row);
    }
    return rows;
}

TEST(CheckResponse, CommandLine) {
    // `err` holds only the first line of the message; the loop appends the usage and help lines
    // that follow each of these errors. The two point counts 1 and 65537 lie just outside the
    // accepted range.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {"no table name", {"in.txt", "--response"}, "tapsplit-check: a value must follow --response\n"},
        {"an empty picture name", {"--plot=", "in.txt"}, "tapsplit-check: a value must follow --plot=\n"},
        {"the table to standard output",
         {"--response", "-", "in.txt"},
         "tapsplit-check: a file name, not standard output (-), must follow --response\n"},
        {"the picture to standard output",
         {"--plot=-", "in.txt"},
         "tapsplit-check: a file name, not standard output (-), must follow --plot=-\n"},
        {"one point",
         {"--points", "1", "in.txt"},
         "tapsplit-check: --points takes a whole number from 2 to 65536, not 1\n"},
        {"too many points",
         {"--points=65537", "in.txt"},
         "tapsplit-check: --points takes a whole number from 2 to 65536, not 65537\n"},
        {"points not a number",
         {"--points", "2k", "in.txt"},
         "tapsplit-check: --points takes a whole number from 2 to 65536, not 2k\n"},
        {"the option takes the source's place",
         {"--response", "in.txt"},
         "tapsplit-check: no SOURCE given\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        write_file(folder / "in.txt", four_tap_example);
        const ProcessResult result = run_check(c.arguments, folder.path());
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, native(std::string(c.err).append(usage).append(try_help)));
        EXPECT_EQ(result.status, 3);
        // A "-" taken as an ordinary file name would leave a file of that name here.
        EXPECT_FALSE(fs::exists(folder / "-"));
    }
}

// The committed table was written by the program itself, from the top of
// the tree (one command):
//   ./build/tapsplit-check --points 33 --response tests/check_fixtures/lowpass64_33_points.tsv
//     examples/lowpass64.txt examples/lowpass64.rad2
// It must come out the same bytes on every system the suite runs on.
TEST(CheckResponse, TableOfTheShippedExampleIsTheSameEverywhere) {
    ScratchFolder folder;
    copy_lowpass(folder);
    const ProcessResult result = run_check(
        {"--points", "33", "--response", "out.tsv", "lowpass64.txt", "lowpass64.rad2"}, folder.path());
    EXPECT_EQ(result.out, native(lowpass_summary));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(read_file(folder / "out.tsv"), fixture("lowpass64_33_points.tsv"));
    // Both options at once give the same table, and a picture beside it.
    const ProcessResult both =
        run_check({"--points=33", "--plot=out.svg", "--response=both.tsv", "lowpass64.txt", "lowpass64.rad2"},
                  folder.path());
    EXPECT_EQ(both.status, 0);
    EXPECT_EQ(read_file(folder / "both.tsv"), fixture("lowpass64_33_points.tsv"));
    // rfind with position 0 can match only at the start, so this tests a prefix. The full bytes of
    // a picture are compared in the next test.
    EXPECT_EQ(read_file(folder / "out.svg").rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0),
              0U);
}

// The README's picture, docs/lowpass64-response.svg, is what the program
// draws today. After a deliberate change, from the top of the tree:
//   ./build/tapsplit-check --plot docs/lowpass64-response.svg examples/lowpass64.txt examples/lowpass64.rad2
TEST(CheckResponse, ThePictureInTheReadmeIsWhatTheProgramDraws) {
    const fs::path root = fs::path(TAPSPLIT_EXAMPLES).parent_path();
    ScratchFolder folder;
    // The program runs from the top of the tree, so that the inputs are named as in the command
    // above, while the picture goes to the scratch folder. Its path has to be absolute for that,
    // and the committed picture is not written over.
    const std::string picture = (folder / "lowpass64-response.svg").string();
    const ProcessResult result =
        run_check({"--plot", picture, "examples/lowpass64.txt", "examples/lowpass64.rad2"}, root);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(read_file(picture), read_file(root / "docs" / "lowpass64-response.svg"))
        << "regenerate docs/lowpass64-response.svg as this test's comment says, and look at it";
}

// A peak found independently: the response straight from its definition in
// plain double precision, at the same frequencies.
double peak_of(const std::vector<double>& taps, std::size_t points) {
    double peak = 0;
    for (std::size_t k = 0; k < points; ++k) {
        // Frequencies run evenly from 0 to 0.5 with both ends included: with 257 points the last
        // is 256 / 512. `points` must be at least 2, or the divisor is zero.
        const double f = static_cast<double>(k) / static_cast<double>(2 * (points - 1));
        double re = 0;
        double im = 0;
        for (std::size_t n = 0; n < taps.size(); ++n) {
            const double angle = 2 * 3.14159265358979323846 * f * static_cast<double>(n);
            re += taps[n] * std::cos(angle);
            // The sign of the imaginary part has no effect on the result, since only the magnitude
            // is used.
            im -= taps[n] * std::sin(angle);
        }
        peak = std::fmax(peak, std::hypot(re, im));
    }
    return peak;
}

// Skips spaces, CR and LF alike and stops without a word at the first piece that is no number, so
// a damaged file gives a shorter list.
std::vector<double> numbers_of(const std::string& text) {
    std::vector<double> values;
    std::istringstream in(text);
    double v = 0;
    while (in >> v) values.push_back(v);
    return values;
}

// Each written coefficient is within half a unit of its tenth digit, and
// each output of the rebuilt structure weighs each pair sum at most twice,
// so neither output is further from the direct form than 1e-9 of the sum of
// all three sections' magnitudes; and the third section takes part: a pair
// sum off by a millionth shows.
TEST(CheckResponse, TheRebuiltStructureRealizesTheSourceToWithinTheRounding) {
    // The seed fixes the generator's sequence, but the standard leaves the distribution's method
    // open, so the taps can differ between libraries. That is why bounds are checked here and not
    // exact figures.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> tap(-1.0, 1.0);
    // Every length is even, since tapsplit refuses an odd count.
    for (const int length : {2, 10, 64, 254, 1000}) {
        SCOPED_TRACE(length);
        ScratchFolder folder;
        std::string direct;
        std::vector<double> taps;
        for (int k = 0; k < length; ++k) {
            char text[40];
            std::snprintf(text, sizeof text, "%.17g\n", tap(random));
            direct += text;
            // Read back from the text that goes into the file, so that peak_of() works on the very
            // numbers the program is given.
            taps.push_back(std::stod(text));
        }
        write_file(folder / "in.txt", direct);
        ASSERT_EQ(run_program({"in.txt", "out.rad2"}, folder.path()).status, 0);
        const std::vector<double> sections = numbers_of(read_file(folder / "out.rad2"));
        double weight = 0;
        for (const double value : sections) weight += std::fabs(value);
        const std::size_t points = 257;
        const double peak = peak_of(taps, points);
        // Half a unit of the tenth digit is at most 5e-10 of a number, reached when its leading
        // digits are 1.000. A pair sum counted twice doubles that to 1e-9.
        const double bound = 1e-9 * weight;

        const ProcessResult result =
            run_check({"--points", "257", "--response", "out.tsv", "in.txt", "out.rad2"}, folder.path());
        ASSERT_EQ(result.status, 0) << result.out;
        const std::vector<std::vector<double>> rows = table_rows(read_file(folder / "out.tsv"));
        ASSERT_EQ(rows.size(), points);
        double largest = 0;
        for (const std::vector<double>& row : rows) {
            ASSERT_EQ(row.size(), 4U);
            // Column 3 is the difference in decibels below the source's peak; multiplying by the
            // peak makes it absolute. For example, -180 dB is 1e-9 of the peak.
            const double difference = std::pow(10.0, row[3] / 20) * peak;
            ASSERT_LE(difference, bound) << "at " << row[0];
            // Columns 1 and 2 are the two levels. Two magnitudes cannot lie further apart than the
            // complex responses themselves, so the same bound holds, with a millionth of slack.
            const double moved = std::fabs(std::pow(10.0, row[2] / 20) - std::pow(10.0, row[1] / 20)) * peak;
            ASSERT_LE(moved, bound * (1 + 1e-6)) << "at " << row[0];
            largest = std::fmax(largest, difference);
        }
        // Without this, a difference column of nothing but "-inf" would pass both bounds.
        EXPECT_GT(largest, 0.0);

        // The largest pair sum a millionth larger: only the third section knows.
        std::size_t pair = sections.size() / 3 * 2;
        for (std::size_t i = pair; i < sections.size(); ++i) {
            if (std::fabs(sections[i]) > std::fabs(sections[pair])) pair = i;
        }
        std::string radix2;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            char line[40];
            // Ten digits are written again as ten digits, so the other values stay the same even
            // if the exponent is printed with fewer digits. The change is at least a thousand
            // units of the tenth digit and survives the rounding.
            std::snprintf(line, sizeof line, "%.9e \r\n", i == pair ? sections[i] * (1 + 1e-6) : sections[i]);
            radix2 += line;
        }
        write_file(folder / "bumped.rad2", radix2);
        const ProcessResult off =
            run_check({"--points", "257", "--response", "off.tsv", "in.txt", "bumped.rad2"}, folder.path());
        EXPECT_EQ(off.status, 2);
        double worst = 0;
        for (const std::vector<double>& row : table_rows(read_file(folder / "off.tsv")))
            worst = std::fmax(worst, std::pow(10.0, row[3] / 20) * peak);
        // The sum moved by a millionth of itself, so half of that is asked for, which leaves room
        // for the rounding of the other coefficients.
        EXPECT_GT(worst, 0.5e-6 * std::fabs(sections[pair]));
    }
}

// The line of the summary on the rebuilt structure, without the file's name.
std::string realizes_line(const std::string& out) {
    // Starts after the file name, so that lines about differently named files can be compared. An
    // absent line gives an empty string, which callers must rule out before comparing two results.
    const std::size_t at = out.find("summary: the radix-2 file realizes");
    if (at == std::string::npos) return "";
    return out.substr(at, out.find('\n', at) - at);
}

TEST(CheckResponse, AFileThatMatchesGivesWhatItsNumbersReadBackGive) {
    // A file that matches is had from the writer's values; the same lines
    // ended with LF alone differ, and are read back from their texts.
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> tap(-1.0, 1.0);
    struct Scale {
        const char* name;
        double factor;
    };
    // A factor of 0 is a marker, not a scale: it selects a power of ten that changes from tap to
    // tap.
    const Scale scales[] = {{"about 1", 1}, {"tiny", 1e-14}, {"huge", 1e15}, {"mixed", 0}};
    for (const Scale& scale : scales) {
        SCOPED_TRACE(scale.name);
        ScratchFolder folder;
        std::string direct;
        for (int k = 0; k < 300; ++k) {
            // The exponent runs from -20 at k = 0 to 20 at k = 40 and starts over at k = 41, so
            // neighbouring taps are mostly a factor of ten apart.
            const double factor = scale.factor != 0 ? scale.factor : std::pow(10.0, k % 41 - 20);
            char text[40];
            std::snprintf(text, sizeof text, "%.17g\n", tap(random) * factor);
            direct += text;
        }
        write_file(folder / "in.txt", direct);
        ASSERT_EQ(run_program({"in.txt", "out.rad2"}, folder.path()).status, 0);
        std::string lf;
        for (const char c : read_file(folder / "out.rad2")) {
            if (c != '\r') lf += c;
        }
        write_file(folder / "lf.rad2", lf);

        const ProcessResult same = run_check({"--response", "same.tsv", "in.txt", "out.rad2"}, folder.path());
        const ProcessResult other =
            run_check({"--response", "other.tsv", "in.txt", "lf.rad2"}, folder.path());
        ASSERT_EQ(same.status, 0) << same.out;
        // Status 2 shows that the LF file was taken as differing, so its numbers did come from its
        // text; the table must be the same all the same.
        ASSERT_EQ(other.status, 2) << other.out;
        ASSERT_NE(realizes_line(same.out), "") << same.out;
        EXPECT_EQ(realizes_line(same.out), realizes_line(other.out));
        EXPECT_EQ(read_file(folder / "same.tsv"), read_file(folder / "other.tsv"));
    }
}

// One source with the whole standard output and the status expected for it. The status follows
// from the check of the source alone: all zeros gives 0 although no file is written.
struct DrawCase {
    const char* name;
    std::string source;
    std::string out;
    int status;
    // Whether the table and the picture are written; it is both or neither.
    bool drawn;
};

TEST(CheckResponse, FilesTapsplitRefusesDrawWhatItReads) {
    std::string too_many;
    // 32768 is the first even count above the limit of 32766, so the odd-count refusal plays no
    // part.
    for (int i = 0; i < 32768; ++i) too_many += "1\n";
    const DrawCase cases[] = {
        {"a header line", "h\n0.5\n0.25\n",
         "in.txt:1: error: Error: flt pnt number not found: line=\"h\" "
         "(header text? the file must hold numbers only)\n"
         "in.txt: summary: 2 taps, 0 warnings, 1 error: "
         "tapsplit refuses this file at line 1 (status 1): Error: flt pnt number not found:\n"
         "in.txt: note: tapsplit refuses this file: the response drawn is that of the 2 numbers it reads\n",
         2, true},
        {"an odd count", "1\n2\n3\n",
         "in.txt: error: Error: # of taps and filter coeff. must be even! "
         "(3 taps; append one line holding 0, which leaves the filter's response unchanged)\n"
         "in.txt: summary: 3 taps, 0 warnings, 1 error: "
         "tapsplit refuses this file (status 1): Error: # of taps and filter coeff. must be even!\n"
         "in.txt: note: tapsplit refuses this file: the response drawn is that of the 3 numbers it reads\n",
         2, true},
        {"an empty file", "",
         "in.txt: error: Error: input file is empty (no line before the end of the data)\n"
         "in.txt: summary: 0 taps, 0 warnings, 1 error: "
         "tapsplit refuses this file (status 1): Error: input file is empty\n"
         "in.txt: note: nothing drawn, no file written: no line holds a number\n",
         2, false},
        {"an infinity", "1e999\n1\n",
         "in.txt:1: warning: \"1e999\" is beyond the double range and reads as 1.#INF00000e+000\n"
         "in.txt: summary: 2 taps, 1 warning, 0 errors: tapsplit converts this file (status 0)\n"
         "in.txt: note: nothing drawn, no file written: "
         "a number reads as an infinity, so the response is infinite\n",
         1, false},
        {"all zeros", "0\n-0\n",
         "in.txt: summary: 2 taps, 0 warnings, 0 errors: tapsplit converts this file (status 0)\n"
         "in.txt: note: nothing drawn, no file written: "
         "every coefficient is zero, so the response is zero at every frequency\n",
         0, false},
        {"too many", too_many,
         "in.txt: error: Error: # of taps exceeds 32766! (32768 taps)\n"
         "in.txt: summary: 32768 taps, 0 warnings, 1 error: "
         "tapsplit refuses this file (status 1): Error: # of taps exceeds 32766!\n"
         "in.txt: note: nothing drawn, no file written: more than 32766 numbers\n",
         2, false},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        write_file(folder / "in.txt", c.source);
        // An older table tells the outcomes apart: it must be replaced when something is drawn and
        // keep its bytes when nothing is.
        write_file(folder / "out.tsv", "an older table\n");
        const ProcessResult result = run_check(
            {"--points", "5", "--response", "out.tsv", "--plot", "out.svg", "in.txt"}, folder.path());
        EXPECT_EQ(result.out, native(c.out));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, c.status);
        if (c.drawn) {
            EXPECT_EQ(table_rows(read_file(folder / "out.tsv")).size(), 5U);
            // Both cases that draw are refused files, so the note must also stand inside the
            // picture, where it stays with the drawing.
            EXPECT_NE(read_file(folder / "out.svg")
                          .find("tapsplit refuses this file: the response drawn is that of"),
                      std::string::npos);
        } else {
            EXPECT_EQ(read_file(folder / "out.tsv"), "an older table\n");
            EXPECT_FALSE(fs::exists(folder / "out.svg"));
        }
    }
}

// The values are taken as the check reads the source, so a pipe, read once,
// draws what the same bytes on a disk draw: refused or not.
TEST(CheckResponse, ASourceReadOnceDrawsAsTheSameBytesOnADisk) {
    // One source that tapsplit converts and one it refuses at its header line, which is still
    // drawn from the two numbers left.
    for (const std::string& input : {std::string(four_tap_example), std::string("h\n0.5\n0.25\n")}) {
        SCOPED_TRACE(input);
        ScratchFolder folder;
        write_file(folder / "in.txt", input);
        const ProcessResult disk =
            run_check({"--points", "9", "--response", "disk.tsv", "in.txt"}, folder.path());
        const ProcessResult pipe =
            run_check({"--points", "9", "--response", "pipe.tsv", "-"}, folder.path(), &input);
        EXPECT_EQ(pipe.status, disk.status);
        EXPECT_EQ(read_file(folder / "pipe.tsv"), read_file(folder / "disk.tsv"));
        // Equal bytes alone would not show that a table was drawn at all.
        EXPECT_EQ(table_rows(read_file(folder / "pipe.tsv")).size(), 9U);
    }
}

TEST(CheckResponse, AnOutputThatCannotBeWrittenEndsWithStatus3) {
    ScratchFolder folder;
    write_file(folder / "in.txt", four_tap_example);
    const std::string summary =
        "in.txt: summary: 4 taps, 0 warnings, 0 errors: tapsplit converts this file (status 0)\n";
    const ProcessResult table = run_check({"--response", "missing/out.tsv", "in.txt"}, folder.path());
    // The check of the source is still printed in full; only the output file fails, and its status
    // 3 takes the place of the check's 0.
    EXPECT_EQ(table.out, native(summary));
    EXPECT_EQ(table.err,
              native("tapsplit-check: cannot write missing/out.tsv: no such folder, no access, no room, "
                     "or not a regular file\n"));
    EXPECT_EQ(table.status, 3);

    // A folder in the picture's place: the table before it is written whole.
    fs::create_directory(folder / "taken.svg");
    const ProcessResult picture =
        run_check({"--response", "out.tsv", "--plot", "taken.svg", "in.txt"}, folder.path());
    EXPECT_EQ(picture.err,
              native("tapsplit-check: cannot write taken.svg: no such folder, no access, no room, "
                     "or not a regular file\n"));
    EXPECT_EQ(picture.status, 3);
    // No --points is given, so this also fixes the default of 2048 rows.
    EXPECT_EQ(table_rows(read_file(folder / "out.tsv")).size(), 2048U);
    EXPECT_TRUE(fs::is_directory(folder / "taken.svg"));
#ifndef _WIN32
    // A pipe keeps its place: nothing is written into it, or over it.
    ASSERT_EQ(mkfifo((folder / "pipe").string().c_str(), 0600), 0);
    // Nothing reads from this pipe. An ordinary open for writing would wait for a reader, so a
    // program that tried it would hang here and not merely fail.
    const ProcessResult pipe = run_check({"--response", "pipe", "in.txt"}, folder.path());
    EXPECT_EQ(pipe.status, 3);
    struct stat status {};
    // lstat does not follow links, so a link put in the pipe's place would be noticed.
    ASSERT_EQ(lstat((folder / "pipe").string().c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
#endif
    // Nothing of the failed files is left behind.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++entries;
#ifndef _WIN32
    // in.txt, out.tsv, taken.svg and the pipe. A temporary file left by a failed write would raise
    // the count.
    EXPECT_EQ(entries, 4U);
#else
    EXPECT_EQ(entries, 3U);
#endif
}

TEST(CheckResponse, AnOutputNeverTakesTheFileOfAnInput) {
    // The second case shows that files are compared and not just their names. In the last one
    // "out" does not exist yet, and the clash must be found all the same.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {"the table as the source",
         {"--response", "lowpass64.txt", "lowpass64.txt"},
         "TSV lowpass64.txt is the same file as SOURCE lowpass64.txt"},
        {"the source by another name",
         {"--response", "./lowpass64.txt", "lowpass64.txt"},
         "TSV ./lowpass64.txt is the same file as SOURCE lowpass64.txt"},
        {"the picture as the radix-2 file",
         {"--plot", "lowpass64.rad2", "lowpass64.txt", "lowpass64.rad2"},
         "SVG lowpass64.rad2 is the same file as RADIX2FILE lowpass64.rad2"},
        {"the picture as the source, with a table",
         {"--response", "out", "--plot", "lowpass64.txt", "lowpass64.txt"},
         "SVG lowpass64.txt is the same file as SOURCE lowpass64.txt"},
        {"both outputs in one file",
         {"--response", "out", "--plot", "out", "lowpass64.txt"},
         "SVG out is the same file as TSV out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        copy_lowpass(folder);
        const ProcessResult result = run_check(c.arguments, folder.path());
        // The clash ends the run before the source is reported on. Unlike the command-line errors
        // above, the message comes without the usage lines.
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, native("tapsplit-check: " + c.message + "\n"));
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(read_file(folder / "lowpass64.txt"), example("lowpass64.txt"));
        EXPECT_EQ(read_file(folder / "lowpass64.rad2"), example("lowpass64.rad2"));
        // In the cases with a table named "out", this shows that it is not written before the
        // clash over the picture is found.
        EXPECT_FALSE(fs::exists(folder / "out"));
    }
}

}  // namespace
}  // namespace tapsplit::testing
