// The checker's own output files: whole or not at all, in the folder where
// they belong, never a temporary file left behind.
#include "check/output_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "process_runner.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tapsplit::check {
namespace {

using testing::read_file;
using testing::ScratchFolder;
using testing::write_file;

// Counts entries of any kind directly inside the folder, without descending, so a temporary file
// left beside the target shows up as one entry too many.
std::size_t entries_in(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

// The old text is 13 bytes and the new one 4, so writing over the old file without cutting it
// would leave a tail that the last read catches.
TEST(OutputFile, CommitPutsTheWholeFileInPlace) {
    ScratchFolder scratch;
    const std::string name = (scratch / "out.txt").string();
    write_file(name, "old contents\n");
    OutputFile file;
    ASSERT_TRUE(file.open(name.c_str()));
    std::fputs("new\n", file.stream());
    // Until the commit the old file stands as it was.
    EXPECT_EQ(read_file(name), "old contents\n");
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(read_file(name), "new\n");
    EXPECT_EQ(entries_in(scratch.path()), 1U);
}

TEST(OutputFile, DiscardedOrDestroyedLeavesTheOldFile) {
    ScratchFolder scratch;
    const std::string name = (scratch / "out.txt").string();
    write_file(name, "old\n");
    {
        // The inner block ends this object's life with no commit or discard, so the checks after
        // it see what the destructor leaves.
        OutputFile file;
        ASSERT_TRUE(file.open(name.c_str()));
        std::fputs("half", file.stream());
    }
    EXPECT_EQ(read_file(name), "old\n");
    EXPECT_EQ(entries_in(scratch.path()), 1U);

    // Here no earlier file exists, and the object is still alive during the checks, so they test
    // discard() itself. The one entry left is out.txt.
    const std::string fresh = (scratch / "fresh.txt").string();
    OutputFile never;
    ASSERT_TRUE(never.open(fresh.c_str()));
    never.discard();
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(entries_in(scratch.path()), 1U);
}

TEST(OutputFile, AFailedCommitLeavesNoTemporaryFile) {
    ScratchFolder scratch;
    // A folder cannot be replaced by a file.
    const std::filesystem::path folder = scratch / "taken";
    std::filesystem::create_directory(folder);
    write_file(folder / "inside", "x");
    OutputFile file;
    // Opening succeeds although the name is a folder; the failure is expected only at commit().
    ASSERT_TRUE(file.open(folder.string().c_str()));
    std::fputs("new\n", file.stream());
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(read_file(folder / "inside"), "x");
    // The one entry is the folder itself; the file inside it is not counted.
    EXPECT_EQ(entries_in(scratch.path()), 1U);
}

TEST(OutputFile, NeverTakesThePlaceOfAPipeOrADevice) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no named pipes in its folders";
#else
    ScratchFolder scratch;
    const std::string name = (scratch / "pipe").string();
    // Nothing reads this pipe, so a plain open of it for writing would wait for a reader and hang
    // the test.
    ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    OutputFile file;
    ASSERT_TRUE(file.open(name.c_str()));
    std::fputs("new\n", file.stream());
    EXPECT_FALSE(file.commit());
    struct stat status {};
    // lstat() does not follow links, so a link put in the pipe's place would fail the check.
    ASSERT_EQ(lstat(name.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(entries_in(scratch.path()), 1U);
#endif
}

TEST(OutputFile, NoFolderNoFile) {
    ScratchFolder scratch;
    OutputFile file;
    EXPECT_FALSE(file.open((scratch / "missing" / "out.txt").string().c_str()));
    // After a failed open, commit() must still be callable and report failure.
    EXPECT_FALSE(file.commit());
}

}  // namespace
}  // namespace tapsplit::check
