// tapsplit-check in hostile surroundings, from outside: names far longer than
// a line buffer, or made of control bytes, as the diagnostics must show them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/check_runner.hpp"

namespace tapsplit::testing {
namespace {

namespace fs = std::filesystem;

std::string repeated(const std::string& text, int count) {
    std::string whole;
    for (int i = 0; i < count; ++i) whole += text;
    return whole;
}

struct LongName {
    const char* name;
    std::vector<std::string> folders;  // from the scratch folder down
    std::string shown_path;  // the folders as a diagnostic shows them, with a slash after each
};

// Every line whole, with its line end, whatever the names: a diagnostic cut at
// a buffer's size would run into the next one, or lose its line end.
TEST(CheckNames, LongAndControlByteNamesComeOutWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "no Windows name holds a control byte, and these paths are far beyond MAX_PATH";
#else
    const LongName cases[] = {
        {"a path of 2,066 bytes", std::vector<std::string>(10, std::string(205, 'd')),
         repeated(std::string(205, 'd') + "/", 10)},
        {"a path of 753 control bytes",
         {std::string(250, '\x01'), std::string(250, '\x02'), std::string(250, '\x1b')},
         repeated("\\x01", 250) + "/" + repeated("\\x02", 250) + "/" + repeated("\\x1B", 250) + "/"},
    };
    for (const LongName& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        fs::path deep = folder.path();
        std::string path;
        for (const std::string& part : c.folders) {
            deep /= part;
            path += part + "/";
        }
        fs::create_directories(deep);
        write_file(deep / "in.txt", "1,5\n2\n");
        write_file(deep / "in.rad2", "1,5\n2\n3\n");
        const std::string source = c.shown_path + "in.txt";
        const std::string radix2 = c.shown_path + "in.rad2";
        const ProcessResult result = run_check({path + "in.txt", path + "in.rad2"}, folder.path());
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(
            result.out,
            native(source +
                   ":1: warning: a decimal comma? \"1,5\" reads as 1.000000000e+000; write a point as the "
                   "decimal separator\n" +
                   source +
                   ": summary: 2 taps, 1 warning, 0 errors: tapsplit converts this file (status 0)\n" +
                   radix2 +
                   ":1: error: not a number in the form tapsplit writes: even-tap section, tap 0 from " +
                   source + ":1; tapsplit writes \"1.000000000e+000 \\r\\n\", the file has \"1,5\\n\"\n" +
                   radix2 + ": summary: differs from what tapsplit writes from " + source + "\n"));
    }
#endif
}

}  // namespace
}  // namespace tapsplit::testing
