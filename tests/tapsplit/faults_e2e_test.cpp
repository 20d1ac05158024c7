// Faults a user meets, from outside: destinations that cannot be written,
// unusual file names, and existing destinations that must come through every
// failure found before the destination is opened with their bytes unchanged.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "example_files.hpp"
#include "process_runner.hpp"
#include "program_texts.hpp"

namespace tapsplit::testing {
namespace {

namespace fs = std::filesystem;

const std::string& four_taps = four_tap_example;
const std::string four_taps_radix2 = radix2_lines(four_tap_example_lines);

// What an earlier run left in the destination: the bytes a failed run must keep.
const std::string earlier_output = std::string("1.000000000e+000 \r\n\032") + '\0' + "\xff kept\r\n";

// Whether this process is kept from writing to `path`, which is what a
// read-only mode means. The superuser writes anyway, and so does Wine when the
// superuser runs it. Opening to append changes no byte.
bool writing_refused(const fs::path& path) {
    std::FILE* file = std::fopen(path.string().c_str(), "ab");
    if (file == nullptr) return true;
    std::fclose(file);
    return false;
}

struct EarlyFailure {
    const char* name;
    std::vector<std::string> words;
    std::string err;
};

TEST(EarlyFailures, KeepAnExistingDestinationByteForByte) {
    ScratchFolder folder;
    write_file(folder / "good.txt", four_taps);
    write_file(folder / "odd.txt", "1\n2\n3\n");
    write_file(folder / "empty.txt", "");
    write_file(folder / "word.txt", "1\nx\n");
    write_file(folder / "too_many.txt", repeated_lines("1\n", 32768));
    fs::create_directory(folder / "folder");
    const EarlyFailure cases[] = {
        {"usage: the destination alone", {"out.txt"}, ""},
        {"missing source", {"missing.txt", "out.txt"}, error_opening("missing.txt")},
        {"source is a folder", {"folder", "out.txt"}, error_opening("folder")},
        {"a line without a number", {"word.txt", "out.txt"}, number_not_found("x\r\n")},
        {"odd tap count", {"odd.txt", "out.txt"}, odd_count_error},
        {"empty input", {"empty.txt", "out.txt"}, empty_input_error},
        {"count above the counter", {"too_many.txt", "out.txt"}, too_many_taps_error},
        {"destination is the source", {"out.txt", "out.txt"}, same_file_error},
    };
    for (const EarlyFailure& c : cases) {
        SCOPED_TRACE(c.name);
        // The same-file case reads the destination: give it a valid input then.
        const std::string kept = c.words.size() == 2 && c.words[0] == c.words[1] ? four_taps : earlier_output;
        write_file(folder / "out.txt", kept);
        const ProcessResult result = run_program(c.words, folder.path());
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(read_file(folder / "out.txt"), kept);
    }
}

TEST(DestinationFaults, ReadOnlyFileIsRefusedAndKept) {
    ScratchFolder folder;
    write_file(folder / "in.txt", four_taps);
    write_file(folder / "locked.txt", earlier_output);
    fs::permissions(folder / "locked.txt",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (!writing_refused(folder / "locked.txt")) GTEST_SKIP() << "the read-only mode is not enforced here";
    const ProcessResult result = run_program({"in.txt", "locked.txt"}, folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, error_opening("locked.txt"));
    EXPECT_EQ(read_file(folder / "locked.txt"), earlier_output);
}

TEST(DestinationFaults, ReadOnlyFolderGetsNoNewFile) {
#ifdef _WIN32
    GTEST_SKIP() << "a read-only folder on Windows still takes new files";
#endif
    ScratchFolder folder;
    write_file(folder / "in.txt", four_taps);
    fs::create_directory(folder / "locked");
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    if (!writing_refused(folder / "locked" / "probe")) {
        fs::permissions(folder / "locked", fs::perms::owner_all);
        GTEST_SKIP() << "the read-only mode of a folder is not enforced here";
    }
    const ProcessResult result = run_program({"in.txt", "locked/out.txt"}, folder.path());
    fs::permissions(folder / "locked", fs::perms::owner_all);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, error_opening("locked/out.txt"));
    EXPECT_FALSE(fs::exists(folder / "locked" / "out.txt"));
}

TEST(DestinationFaults, FolderKeepsWhatItHolds) {
    ScratchFolder folder;
    write_file(folder / "in.txt", four_taps);
    fs::create_directory(folder / "dir");
    write_file(folder / "dir" / "inside.txt", earlier_output);
    const ProcessResult result = run_program({"in.txt", "dir"}, folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, error_opening("dir"));
    EXPECT_TRUE(fs::is_directory(folder / "dir"));
    EXPECT_EQ(read_file(folder / "dir" / "inside.txt"), earlier_output);
}

// Names are taken exactly as the words stand: no option letters, no quoting,
// no translation of their bytes.
const char* const unusual_names[] = {
    "with space.txt",
    "  two  leading spaces",
    "-leading-minus.txt",
    "--",
    "-",
    "caf\xc3\xa9 \xe2\x82\xac.txt",  // UTF-8
    "\xe9t\xe9.txt",  // a byte that is no UTF-8 on its own
#ifndef _WIN32
    "quote\"and\\backslash",  // no name on Windows can hold a double quote
#endif
};

TEST(UnusualNames, AsSourceAndAsDestination) {
    for (const char* name : unusual_names) {
        SCOPED_TRACE(name);
        ScratchFolder folder;
        write_file(folder / name, four_taps);
        const ProcessResult from = run_program({name, "out.txt"}, folder.path());
        EXPECT_EQ(from.status, 0);
        EXPECT_EQ(from.err, "");
        EXPECT_EQ(read_file(folder / "out.txt"), four_taps_radix2);

        fs::remove(folder / name);
        write_file(folder / "in.txt", four_taps);
        const ProcessResult to = run_program({"in.txt", name}, folder.path());
        EXPECT_EQ(to.status, 0);
        EXPECT_EQ(to.err, "");
        EXPECT_EQ(read_file(folder / name), four_taps_radix2);
        // Created as an ordinary file that its owner can write again.
        EXPECT_TRUE(fs::is_regular_file(folder / name));
        EXPECT_NE(fs::status(folder / name).permissions() & fs::perms::owner_write, fs::perms::none);
    }
}

TEST(UnusualNames, NamedExactlyInTheMessage) {
    ScratchFolder folder;
    for (const char* name : unusual_names) {
        SCOPED_TRACE(name);
        const ProcessResult result = run_program({name, "out.txt"}, folder.path());
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, error_opening(name));
        EXPECT_FALSE(fs::exists(folder / "out.txt"));
    }
}

}  // namespace
}  // namespace tapsplit::testing
