// tapsplit-check on sources that may never end: a pipe fed for ever, a
// device. The check must end, copy a source only when it reads it again (for
// a comparison) and then no further than tapsplit would, and read a radix-2
// file no further than the comparison needs. Each run's files are limited in
// size, so that a copy without a bound kills the run instead of filling the
// disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_runner.hpp"
#include "check/check_texts.hpp"
#include "example_files.hpp"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tapsplit::testing {
namespace {

using namespace check_texts;

#ifndef _WIN32

// What feeds the check's standard input: `bytes` again and again, `total`
// bytes in all, or for ever with 0; nothing at all when `bytes` is empty.
struct Feed {
    std::string_view bytes;
    std::size_t total = 0;
};

constexpr char zero_bytes[4096] = {};

// The files the check writes (its scratch copy, its standard streams) may
// not grow past this; standard output stays far below it.
constexpr unsigned long long file_size_limit = 1 << 20;

// Runs tapsplit-check in `folder` with its files limited in size and its
// scratch copy in `tmpdir`; -1 as the status when it was killed (by SIGXFSZ
// when a file grew past the limit).
ProcessResult run_limited(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                          const std::filesystem::path& tmpdir, const Feed& feed) {
    const std::string scratch = tmpdir.string();
    Surroundings surroundings;
    surroundings.repeated = feed.bytes;
    surroundings.repeated_total = feed.total;
    surroundings.file_size_limit = file_size_limit;
    surroundings.variable = "TMPDIR";
    surroundings.value = scratch.c_str();
    return run_binary_in(TAPSPLIT_CHECK_BINARY, arguments, folder, surroundings);
}

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

struct EndlessCase {
    const char* name;
    std::vector<std::string> arguments;
    Feed feed;
    std::string out_ends_with;
};

#endif

TEST(CheckSources, EndlessSourcesEndTheCheckWithoutABigCopy) {
#ifdef _WIN32
    GTEST_SKIP() << "file size limits and /dev/zero are POSIX";
#else
    const std::string stopped_on_a_number =
        error("-", 32767, stops_reading) + summary("-", 32767, 0, 1, refuses_unread);
    // Each piece of /dev/zero is 255 zero bytes, which hold no number: the
    // first refuses the file, and the check stops at the 32,767th.
    const std::string zero_tail = "/dev/zero: 32717 more diagnostics not shown (the first 50 are)\n" +
                                  summary("/dev/zero", 0, 0, 32768, refuses_at(1));
    const std::string zero_piped_tail =
        "-: 32717 more diagnostics not shown (the first 50 are)\n" + summary("-", 0, 0, 32768, refuses_at(1));
    const EndlessCase cases[] = {
        {"yes 1 | tapsplit-check -", {"-"}, {"1\n", 0}, stopped_on_a_number},
        {"yes 1 | tapsplit-check - out.rad2",
         {"-", "out.rad2"},
         {"1\n", 0},
         stopped_on_a_number + not_compared("out.rad2", "-")},
        {"yes 1e308 | tapsplit-check -: pair sums that overflow do not end it",
         {"-"},
         {"1e308\n", 0},
         summary("-", 32767, 0, 16384, refuses_unread)},
        {"tapsplit-check /dev/zero",
         {"/dev/zero"},
         {"", 0},
         error("/dev/zero", 1, stops_reading) + zero_tail},
        {"tapsplit-check /dev/zero out.rad2",
         {"/dev/zero", "out.rad2"},
         {},
         error("/dev/zero", 1, stops_reading) + zero_tail + not_compared("out.rad2", "/dev/zero")},
        {"head -c150M /dev/zero | tapsplit-check -",
         {"-"},
         {{zero_bytes, sizeof zero_bytes}, 150 << 20},
         error("-", 1, stops_reading) + zero_piped_tail},
        {"tapsplit-check in.txt /dev/zero",
         {"in.txt", "/dev/zero"},
         {"", 0},
         summary("in.txt", 4, 0, 0, converts) +
             error(
                 "/dev/zero", 1,
                 "not a number in the form tapsplit writes: even-tap section, tap 0 from in.txt:1; tapsplit "
                 "writes \"5.000000000e-001 \\r\\n\", the file has \"" +
                     repeated_lines("\\x00", 80) + "\"...") +
             differs("/dev/zero", "in.txt") + response_not_compared("/dev/zero", no_number_on(1))},
    };
    for (const EndlessCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        write_file(folder / "in.txt", four_tap_example);
        write_file(folder / "out.rad2", radix2_lines(four_tap_example_lines));
        std::filesystem::create_directory(folder / "scratch");
        // A check that never ends fails the test instead of hanging it.
        alarm(60);
        const ProcessResult result = run_limited(c.arguments, folder.path(), folder / "scratch", c.feed);
        alarm(0);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(ends_with(result.out, c.out_ends_with))
            << result.out.substr(result.out.size() < 2000 ? 0 : result.out.size() - 2000);
    }
#endif
}

// What the check cannot read again it cannot read to the end either: the same
// bytes in a file on a disk keep tapsplit's exact message, through a pipe the
// check stops past the counter.
TEST(CheckSources, AFileOnADiskIsReadToItsEnd) {
    const std::string input = repeated_lines("1\n", 32768) + "x\n";
    ScratchFolder folder;
    write_file(folder / "in.txt", input);
    const ProcessResult from_file = run_check({"in.txt"}, folder.path());
    EXPECT_EQ(from_file.out, native(error("in.txt", 32769, no_number("x", header_text)) +
                                    file_error("in.txt", too_many(32768)) +
                                    summary("in.txt", 32768, 0, 2, refuses_at(32769))));
    EXPECT_EQ(from_file.status, 2);
    const ProcessResult from_pipe = run_check({"-"}, folder.path(), &input);
    EXPECT_EQ(from_pipe.out,
              native(error("-", 32767, stops_reading) + summary("-", 32767, 0, 1, refuses_unread)));
    EXPECT_EQ(from_pipe.status, 2);
}

}  // namespace
}  // namespace tapsplit::testing
