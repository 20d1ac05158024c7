// Where the scratch copy of a one-time source is made, and that nobody else
// can reach it: no name in its folder, readable and writable by its owner only.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/platform/files.hpp"
#include "process_runner.hpp"

namespace tapsplit {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// Sets TMPDIR for one test and puts back what was there.
class TmpdirSetting {
public:
    explicit TmpdirSetting(const std::string& value) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        setenv("TMPDIR", value.c_str(), 1);
    }
    ~TmpdirSetting() {
        if (old_) {
            setenv("TMPDIR", old_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    TmpdirSetting(const TmpdirSetting&) = delete;
    TmpdirSetting& operator=(const TmpdirSetting&) = delete;

private:
    std::optional<std::string> old_;
};
#endif

TEST(ScratchFile, MadeInTmpdirWithoutANameForItsOwnerAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows makes the copy in the user's temporary folder, as its system names it";
#else
    const testing::ScratchFolder folder;
    const TmpdirSetting setting(folder.path().string());
    std::FILE* file = platform::open_scratch_file();
    ASSERT_NE(file, nullptr);
    ASSERT_GE(std::fputs("0.5\n", file), 0);
    std::fflush(file);
    struct stat status {};
    ASSERT_EQ(fstat(fileno(file), &status), 0);
    EXPECT_EQ(status.st_nlink, 0U);
    EXPECT_EQ(status.st_mode & 0777U, 0600U);
    EXPECT_TRUE(fs::is_empty(folder.path()));
    // Where the system says the open file lives, when it says so.
    const fs::path link = "/proc/self/fd/" + std::to_string(fileno(file));
    std::error_code unknown;
    const fs::path target = fs::read_symlink(link, unknown);
    if (!unknown) {
        EXPECT_EQ(target.parent_path(), folder.path()) << target;
    }
    std::fclose(file);
#endif
}

TEST(ScratchFile, NoneWhereTmpdirCannotHoldIt) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows makes the copy in the user's temporary folder, as its system names it";
#else
    const testing::ScratchFolder folder;
    testing::write_file(folder / "plain.txt", "not a folder");
    for (const char* name : {"missing", "plain.txt"}) {
        const TmpdirSetting setting((folder / name).string());
        std::FILE* file = platform::open_scratch_file();
        EXPECT_EQ(file, nullptr) << name;
        if (file != nullptr) std::fclose(file);
    }
    EXPECT_EQ(testing::read_file(folder / "plain.txt"), "not a folder");
#endif
}

TEST(ScratchFile, EmptyTmpdirMeansTheSystemsFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows makes the copy in the user's temporary folder, as its system names it";
#else
    const TmpdirSetting setting("");
    std::FILE* file = platform::open_scratch_file();
    ASSERT_NE(file, nullptr);
    std::fclose(file);
#endif
}

}  // namespace
}  // namespace tapsplit
