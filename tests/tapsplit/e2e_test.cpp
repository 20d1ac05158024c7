// The built program, run from outside on small inputs: standard output,
// standard error, exit status and the destination's bytes, all compared whole.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <string>
#include <vector>

#include "example_files.hpp"
#include "process_runner.hpp"
#include "program_texts.hpp"

namespace tapsplit::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Each test gets a scratch folder of its own, but the rows of a table inside one test share it, so
// a destination made by one row is still there for the next.
class Converter : public ::testing::Test {
protected:
    // Replaces the source on each call and runs the program with the scratch folder as its working
    // folder, which is why the two bare names reach the files checked here.
    ProcessResult convert(const std::string& input_bytes) {
        write_file(folder / "in.txt", input_bytes);
        return run_program({"in.txt", "out.txt"}, folder.path());
    }
    bool destination_exists() const { return fs::exists(folder / "out.txt"); }
    std::string destination() const { return read_file(folder / "out.txt"); }

    ScratchFolder folder;
};

// `err` is the whole text expected on standard error, not a part to look for.
struct Rejection {
    const char* name;
    std::string input;
    std::string err;
};

// Where several complaints fit, one of them wins: 32768 lines are too many, while 32769 are too
// many and odd and get the message about the odd count.
TEST_F(Converter, RejectedInputsLeaveNoDestination) {
    // The program takes its input in pieces of at most 255 characters, the line feed included.
    // This line fills a piece exactly, so its line feed becomes a piece of its own, which holds no
    // number and is shown as a bare CR LF.
    const std::string line_255 = std::string("1").append(254, ' ');
    // As long as a whole piece: the 7 that follows it in the table falls into the next piece, and
    // the blanks are refused for holding no number.
    const std::string blanks_255(255, ' ');
    const Rejection cases[] = {
        {"empty file", "", empty_input_error},
        {"Ctrl-Z as first byte", "\0321\n2\n", empty_input_error},
        {"one line", "1\n", odd_count_error},
        {"three lines", "1\n2\n3\n", odd_count_error},
        {"bare line feed first", "\n1\n", number_not_found("\r\n")},
        {"empty line after two good ones", "1\n2\n\n", number_not_found("\r\n")},
        {"spaces without a line end", "1\n2\n   ", number_not_found("   ")},
        {"word shown with its own line end", "1\nabc\r\n2\n", number_not_found("abc\r\n")},
        {"CR alone does not end a line", "1\r2\r3\r4", odd_count_error},
        {"CR kept when not before LF", "1\n\rx\n", number_not_found("\rx\r\n")},
        {"255-character line splits off its line feed", line_255 + "\n2\n", number_not_found("\r\n")},
        {"Ctrl-Z cuts the count", "1\n2\n3\0324\n", odd_count_error},
        // cppcheck takes "..."s for a plain literal; it is a std::string.
        // cppcheck-suppress strPlusChar
        {"zero byte at start of a line", "1\n"s + '\0' + "2\n", number_not_found("")},
        // cppcheck-suppress strPlusChar
        {"text after a zero byte is not shown", "1\nx"s + '\0' + "yz\n", number_not_found("x")},
        {"hex and names are no numbers", "1\ninf\n", number_not_found("inf\r\n")},
        {"blank line before a number", "1\n   \n2\n3\n", number_not_found("   \r\n")},
        {"255 blanks before a number", "1\n" + blanks_255 + "7\n2\n", number_not_found(blanks_255)},
        {"count above the 16-bit counter", repeated_lines("1\n", 32768), too_many_taps_error},
        {"odd count above the counter", repeated_lines("1\n", 32769), odd_count_error},
    };
    for (const Rejection& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = convert(c.input);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
        // No row may create the destination, so the check stays meaningful although the rows share
        // a folder.
        EXPECT_FALSE(destination_exists());
    }
}

// `lines` holds the expected output without the blank and CR LF that radix2_lines adds.
struct Acceptance {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
};

// The three sections are the first taps of the pairs, the second taps, and the sums of each pair.
// Two taps therefore give three lines: 1 and 2 are followed by 3.
TEST_F(Converter, AcceptedInputsGiveTheThreeSections) {
    const std::vector<std::string> one_two = {"1.000000000e+000", "2.000000000e+000", "3.000000000e+000"};
    // Leaves room for five more characters in a piece of 255. Of "12345678" the first piece gets
    // 12345 and the next starts with 678, so one line of input yields two taps, and their sum is
    // 13023.
    const std::string blanks_250(250, ' ');
    const Acceptance cases[] = {
        {"four-line example", four_tap_example, four_tap_example_lines},
        {"CR LF line ends", "1\r\n2\r\n", one_two},
        {"mixed line ends", "1\r\n2\n", one_two},
        {"last line without a line end", "1\n2", one_two},
        {"text after the number is ignored", "1,5\n2 000 abc\n", one_two},
        {"Ctrl-Z ends the data", "1\n2\n\032garbage\n\n", one_two},
        {"Ctrl-Z straight after the last number", "1\n2\032\n", one_two},
        {"254 characters and a line end are one piece", std::string("1").append(253, ' ') + "\n2\n", one_two},
        {"a long line goes on as a piece of its own", std::string("1").append(254, ' ') + "2\n", one_two},
        {"white space before the number", " \t\v\f1\n\t2\n", one_two},
        {"a piece cut at 255 characters ends its number",
         blanks_250 + "12345678\n",
         {"1.234500000e+004", "6.780000000e+002", "1.302300000e+004"}},
    };
    // The destination is left in place between rows, so each later run also has to replace the
    // output of the one before it, which is longer after the four-line example.
    for (const Acceptance& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = convert(c.input);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(destination(), radix2_lines(c.lines));
    }
}

TEST_F(Converter, FourLineExampleIs115Bytes) {
    ASSERT_EQ(convert(four_tap_example).status, 0);
    // Four taps give six lines. A positive value takes 16 characters, and the blank and CR LF
    // bring its line to 19 bytes, 114 in all; one minus sign makes 115. The fixed figure checks
    // the size without relying on radix2_lines.
    EXPECT_EQ(destination().size(), 115U);
}

TEST_F(Converter, ExistingDestinationIsEmptiedOnlyOnceTheInputIsAccepted) {
    write_file(folder / "out.txt", "keep me\n");
    // A single tap is refused as an odd count, which must happen before the destination is opened
    // for writing; the second run then meets the same old file and replaces it.
    ASSERT_EQ(convert("1\n").status, 1);
    EXPECT_EQ(destination(), "keep me\n");
    ASSERT_EQ(convert("1\n2\n").status, 0);
    EXPECT_EQ(destination(), radix2_lines({"1.000000000e+000", "2.000000000e+000", "3.000000000e+000"}));
}

// `words` are the arguments after the program's own name. Both output streams are compared, so a
// text sent to the wrong one fails.
struct CommandLine {
    const char* name;
    std::vector<std::string> words;
    int status;
    std::string out;
    std::string err;
};

// The number of words decides first. Two words are a source and a destination whatever they look
// like, even "--help"; a single word is special only when it is one of the two long options; any
// other count gets the usage text on standard output with status 1.
TEST(CommandLineTest, MessagesAndStatuses) {
    ScratchFolder folder;
    write_file(folder / "in.txt", "1\n2\n");
    // One tap, so this file is refused for its odd count. Paired with a destination that cannot be
    // opened, it shows which of the two is reported.
    write_file(folder / "bad.txt", "1\n");
    fs::create_directory(folder / "dir");
    const CommandLine cases[] = {
        {"no words", {}, 1, usage_text, ""},
        {"one word", {"in.txt"}, 1, usage_text, ""},
        {"missing source", {"missing.txt", "out.txt"}, 1, "", error_opening("missing.txt")},
        {"empty source word", {"", "out.txt"}, 1, "", error_opening("")},
        {"a leading minus is a name", {"-h", "out.txt"}, 1, "", error_opening("-h")},
        {"source is a folder", {"dir", "out.txt"}, 1, "", error_opening("dir")},
        {"destination folder missing",
         {"in.txt", "nowhere/out.txt"},
         1,
         "",
         error_opening("nowhere/out.txt")},
        {"destination is a folder", {"in.txt", "dir"}, 1, "", error_opening("dir")},
        {"rejected input never tries the destination",
         {"bad.txt", "nowhere/out.txt"},
         1,
         "",
         odd_count_error},
        // `tapsplit *.txt` in a folder of a.txt, b.txt, c.txt: three names.
        {"a third name is refused", {"in.txt", "out.txt", "extra"}, 1, usage_text, ""},
        {"four names are refused", {"in.txt", "out.txt", "extra", "more"}, 1, usage_text, ""},
        {"help alone", {"--help"}, 0, help_text, ""},
        {"version alone", {"--version"}, 0, version_text, ""},
        {"help with another word is a file name", {"--help", "out.txt"}, 1, "", error_opening("--help")},
        {"version with two more words", {"--version", "in.txt", "out.txt"}, 1, usage_text, ""},
        {"a short help word is a name", {"-h"}, 1, usage_text, ""},
    };
    for (const CommandLine& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = run_program(c.words, folder.path());
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
    // No row converts anything, so neither file may exist after the whole table; the first check
    // also shows that a missing destination folder is not created.
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
    EXPECT_FALSE(fs::exists(folder / "out.txt"));
}

// The run that `tapsplit a.txt b.txt c.txt` once was: it converted the first
// file into the second. Now every file keeps its bytes and none is made.
TEST(CommandLineTest, ThreeNamesOpenNoFile) {
    ScratchFolder folder;
    write_file(folder / "a.txt", "1\n2\n");
    // Valid taps that differ from those in a.txt: had the first two names been used for a
    // conversion, b.txt would now hold 1, 2 and 3 in the output format.
    write_file(folder / "b.txt", "3\n4\n");
    const ProcessResult result = run_program({"a.txt", "b.txt", "c.txt"}, folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, usage_text);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(read_file(folder / "a.txt"), "1\n2\n");
    EXPECT_EQ(read_file(folder / "b.txt"), "3\n4\n");
    EXPECT_FALSE(fs::exists(folder / "c.txt"));
}

TEST(CommandLineTest, MissingSourceKeepsAnExistingDestination) {
    ScratchFolder folder;
    // CR LF, a Ctrl-Z in the middle and no line end at the close: bytes that would show it if the
    // file had been emptied, cut short or rewritten as text.
    const std::string kept = "0.1 \r\nkeep\032 these bytes";
    write_file(folder / "out.txt", kept);
    const ProcessResult result = run_program({"missing.txt", "out.txt"}, folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, error_opening("missing.txt"));
    EXPECT_EQ(read_file(folder / "out.txt"), kept);
}

// Each entry of `spellings` is a source and a destination, in that order, and the folder must
// already hold in.txt.
void expect_same_file_refused(const ScratchFolder& folder,
                              const std::vector<std::vector<std::string>>& spellings) {
    // Read before the first run and compared after each one, because opening the destination for
    // writing would empty the source under its other name.
    const std::string input = read_file(folder / "in.txt");
    for (const auto& words : spellings) {
        SCOPED_TRACE(words[0] + " -> " + words[1]);
        const ProcessResult result = run_program(words, folder.path());
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, same_file_error);
        EXPECT_EQ(read_file(folder / "in.txt"), input);
    }
}

TEST(SameFileTest, RefusedWhateverTheSpelling) {
    ScratchFolder folder;
    // Has to exist for "./sub/../in.txt" to resolve: POSIX systems look up each folder on the way,
    // even one that ".." leaves again.
    fs::create_directory(folder / "sub");
    write_file(folder / "in.txt", "1\n2\n");
    // A second name for the same file that no tidying of paths can turn into the first; only the
    // identity of the file itself gives it away.
    fs::create_hard_link(folder / "in.txt", folder / "hard.txt");
    expect_same_file_refused(folder, {
                                         {"in.txt", "in.txt"},
                                         {"in.txt", "./sub/../in.txt"},
                                         {"in.txt", (folder / "in.txt").string()},
                                         {"in.txt", "hard.txt"},
#ifdef _WIN32
                                         {"in.txt", "IN.TXT"},
                                         {"in.txt", "sub\\..\\in.txt"},
#endif
                                     });
}

TEST(SameFileTest, RefusedThroughASymbolicLink) {
#ifdef _WIN32
    // Returns from the test at this point, so the rest is compiled on Windows but not run.
    GTEST_SKIP() << "symbolic links: the Windows C++ library cannot make them";
#endif
    ScratchFolder folder;
    write_file(folder / "in.txt", "1\n2\n");
    // A relative target is looked up from the folder of the link, so the link leads to in.txt
    // wherever the test itself runs.
    fs::create_symlink("in.txt", folder / "link.txt");
    // The link stands once as the destination and once as the source, since either name may be the
    // one that has to be followed.
    expect_same_file_refused(folder, {{"in.txt", "link.txt"}, {"link.txt", "in.txt"}});
}

// Runs the program on `input` read from a pipe: standard input by its name
// here, a named pipe on Windows, which has no name for standard input.
ProcessResult run_on_pipe(const std::string& input, const std::string& destination, const fs::path& folder) {
#ifdef _WIN32
    // Kept as a local variable so that the pipe exists until run_program has returned.
    const PipeFeed feed(input);
    return run_program({feed.name(), destination}, folder);
#else
    return run_program({"/dev/stdin", destination}, folder, &input);
#endif
}

// A run on a file sets the standard for each input, and the pipe must match it in status, both
// streams and destination. The inputs cover an accepted one with mixed line ends and data after
// Ctrl-Z, an odd count, a line without a number, and a long one of 6,000 taps.
TEST(PipeSourceTest, GivesWhatTheSameBytesInAFileGive) {
#ifndef _WIN32
    if (!fs::exists("/dev/stdin")) GTEST_SKIP() << "no /dev/stdin on this system";
#endif
    ScratchFolder folder;
    const std::string inputs[] = {"0.5\r\n-0.25\n0.001\n2\032ignored", "1\n", "1\n2\n\n",
                                  repeated_lines("0.125\n-3e-5\n", 3000)};
    for (const std::string& input : inputs) {
        write_file(folder / "in.txt", input);
        const ProcessResult from_file = run_program({"in.txt", "file.txt"}, folder.path());
        const ProcessResult from_pipe = run_on_pipe(input, "pipe.txt", folder.path());
        EXPECT_EQ(from_pipe.status, from_file.status);
        EXPECT_EQ(from_pipe.out, from_file.out);
        EXPECT_EQ(from_pipe.err, from_file.err);
        // The refused inputs must leave no destination in either run, so the bytes are compared
        // only where the file run made one.
        EXPECT_EQ(fs::exists(folder / "pipe.txt"), fs::exists(folder / "file.txt"));
        if (fs::exists(folder / "file.txt")) {
            EXPECT_EQ(read_file(folder / "pipe.txt"), read_file(folder / "file.txt"));
        }
        // Without these removals the outputs of the first, accepted input would still be there
        // after the refused second one and pass for its result.
        fs::remove(folder / "pipe.txt");
        fs::remove(folder / "file.txt");
    }
}

TEST(PipeSourceTest, EndlessLookingPipePastTheCounterGetsTheCountMessage) {
#ifndef _WIN32
    if (!fs::exists("/dev/stdin")) GTEST_SKIP() << "no /dev/stdin on this system";
#endif
    // 10 MB of pieces: only the first 32,767 are kept in the copy, the rest is
    // read for the message alone.
    ScratchFolder folder;
    // 2,621,440 lines of 4 bytes, an even count. One line more, in the next run, makes it odd and
    // changes the message, so the program has to count to the end instead of stopping at the
    // limit.
    const ProcessResult even = run_on_pipe(repeated_lines("0.5\n", 2621440), "out.txt", folder.path());
    EXPECT_EQ(even.status, 1);
    EXPECT_EQ(even.err, too_many_taps_error);
    const ProcessResult odd_count = run_on_pipe(repeated_lines("0.5\n", 2621441), "out.txt", folder.path());
    EXPECT_EQ(odd_count.status, 1);
    EXPECT_EQ(odd_count.err, odd_count_error);
    // The word is the very last line and makes the count odd as well as too high, yet its own
    // message comes before both others.
    const ProcessResult word_at_the_end =
        run_on_pipe(repeated_lines("0.5\n", 2621440) + "x\n", "out.txt", folder.path());
    EXPECT_EQ(word_at_the_end.status, 1);
    EXPECT_EQ(word_at_the_end.err, number_not_found("x\r\n"));
    EXPECT_FALSE(fs::exists(folder / "out.txt"));
}

// One value for TMPDIR and what the run must give with it.
struct CopyPlace {
    const char* name;
    std::string tmpdir;  // relative to the scratch folder unless empty
    int status;
    std::string err;
};

// A source read from a pipe is copied to a temporary file first. When the copy cannot be made, the
// run fails as if the source could not be opened, and the message names the source, not the
// folder.
TEST(PipeSourceTest, CopyIsMadeInTmpdir) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows makes the copy in the user's temporary folder, as its system names it";
#else
    if (!fs::exists("/dev/stdin")) GTEST_SKIP() << "no /dev/stdin on this system";
    ScratchFolder folder;
    fs::create_directory(folder / "scratch");
    write_file(folder / "plain.txt", "not a folder");
    const CopyPlace cases[] = {
        {"a folder", "scratch", 0, ""},
        {"empty: the system's temporary folder", "", 0, ""},
        {"a missing folder", "missing", 1, error_opening("/dev/stdin")},
        {"a file, not a folder", "plain.txt", 1, error_opening("/dev/stdin")},
    };
    for (const CopyPlace& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty value is passed on as it is; joined to the scratch folder it would name that
        // folder instead of leaving the choice to the program.
        const std::string tmpdir = c.tmpdir.empty() ? "" : (folder / c.tmpdir).string();
        const std::string input = four_tap_example;
        const ProcessResult result = run_program_with_variable({"/dev/stdin", "out.txt"}, folder.path(),
                                                               &input, "TMPDIR", tmpdir.c_str());
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(fs::exists(folder / "out.txt"), c.status == 0);
        if (c.status == 0) {
            EXPECT_EQ(read_file(folder / "out.txt"), radix2_lines(four_tap_example_lines));
        }
        // The copy never has a name there, not even for a moment after the run.
        EXPECT_TRUE(fs::is_empty(folder / "scratch"));
        // Clears the way for the next row: the failing rows come after the successful ones and
        // expect no destination.
        fs::remove(folder / "out.txt");
    }
#endif
}

TEST(TerminalSourceTest, FirstEndOfFileEndsTheInput) {
#ifdef _WIN32
    GTEST_SKIP() << "no pseudo-terminals on Windows; a console ends its data with the Ctrl-Z byte";
#else
    // Opens the controlling side of a new pseudo-terminal. O_NOCTTY keeps it from becoming the
    // controlling terminal of the test process.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0) GTEST_SKIP() << "no pseudo-terminal on this system";
    // Both this call and unlockpt must succeed before the other side can be opened by its name.
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string name = ptsname(terminal);
    // Held open here, so that what is typed waits for the program.
    const int keeper = open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(keeper, 0);
    // Not handed to the program: a program that hangs must see the terminal go.
    ASSERT_EQ(fcntl(terminal, F_SETFD, FD_CLOEXEC), 0);
    termios settings{};
    ASSERT_EQ(tcgetattr(keeper, &settings), 0);
    // With echo on, the terminal would send the typed characters back to the controlling side,
    // where nothing reads them.
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ASSERT_EQ(tcsetattr(keeper, TCSANOW, &settings), 0);
    // Four lines typed, then end-of-file once.
    const std::string typed = four_tap_example + static_cast<char>(settings.c_cc[VEOF]);
    // Typed before the program starts. The end-of-file character is not delivered as data: after a
    // complete line it makes one read return nothing, and a further read would wait for more
    // typing.
    ASSERT_EQ(write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));

    ScratchFolder folder;
    // A program that waits for a second end-of-file never ends: stop the test then.
    alarm(30);
    const ProcessResult result = run_program({name, "out.txt"}, folder.path());
    // The alarm belongs to the whole test process and would otherwise end it during a later test.
    alarm(0);
    close(keeper);
    close(terminal);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(read_file(folder / "out.txt"), radix2_lines(four_tap_example_lines));
#endif
}

TEST(PipeSourceTest, NamedPipeIsReadOnce) {
    ScratchFolder folder;
#ifdef _WIN32
    const PipeFeed feed(four_tap_example);
    const ProcessResult result = run_program({feed.name(), "out.txt"}, folder.path());
#else
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A writer in the background that opens the FIFO once and goes away.
    const pid_t writer = fork();
    if (writer == 0) {
        // Opening a FIFO for writing waits until a reader opens it, so this has to happen in a
        // process of its own; done in the test itself, it would block before the program was
        // started.
        FILE* f = std::fopen(fifo.c_str(), "wb");
        if (f != nullptr) {
            std::fputs(four_tap_example.c_str(), f);
            std::fclose(f);
        }
        // Leaves at once, without the exit handlers and buffered output inherited from the test
        // process, and keeps the child from running on into the checks below.
        _exit(0);
    }
    const ProcessResult result = run_program({fifo.string(), "out.txt"}, folder.path());
    // Collects the finished writer so that it does not stay behind as a zombie.
    waitpid(writer, nullptr, 0);
#endif
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(read_file(folder / "out.txt"), radix2_lines(four_tap_example_lines));
}

}  // namespace
}  // namespace tapsplit::testing
