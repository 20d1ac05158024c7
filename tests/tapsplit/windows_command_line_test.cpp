// Windows hands the program one command text; these start the built program
// with a literal text, so that the splitting is tried on the real path, and
// check which files it read and wrote and the names its messages show.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/command_text.hpp"
#include "example_files.hpp"
#include "process_runner.hpp"
#include "program_texts.hpp"

namespace tapsplit::testing {
namespace {

namespace fs = std::filesystem;

// Every source holds other numbers, so the destination tells which was read.
struct Source {
    std::string bytes;
    std::vector<std::string> lines;  // of the radix-2 file made from it
};
// The names in put.txt and input.txt differ by one blank, so a blank wrongly dropped or kept opens
// a source with other numbers. Each list of lines gives the even tap, the odd tap and their sum:
// 0.5 and 0.25 give 0.75.
const std::map<std::string, Source> sources = {
    {"in.txt", {"1\n2\n", {"1.000000000e+000", "2.000000000e+000", "3.000000000e+000"}}},
    {"in put.txt", {"3\n4\n", {"3.000000000e+000", "4.000000000e+000", "7.000000000e+000"}}},
    {"input.txt", {"5\n-6\n", {"5.000000000e+000", "-6.000000000e+000", "-1.000000000e+000"}}},
    {"sub\\x y.txt", {"0.5\n0.25\n", {"5.000000000e-001", "2.500000000e-001", "7.500000000e-001"}}},
};

// In a row, read and written are both set or both empty: the loop looks read up in sources when
// written is set, and a name that is no key there makes at() throw.
struct Case {
    const char* name;
    std::string command_text;
    int status;
    std::string out;
    std::string err;
    std::string read;  // the source whose conversion is written, or empty
    std::string written;  // the file written, or empty when none is made
};

// Every file in the folder, by its name relative to the folder, with its bytes.
std::map<std::string, std::string> files_in(const fs::path& folder) {
    // Folders are left out, so an empty sub adds nothing. The keys use the system's own separator,
    // so on Windows x y.txt inside sub is listed as sub\x y.txt, its key in sources.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = read_file(entry.path());
    }
    return files;
}

TEST(WindowsCommandLine, WordsAsTheSystemHandsThemOver) {
    // Backslashes are special only in a run that ends at a quote: each pair gives one backslash,
    // and an odd one left over makes the quote plain text. So sub\\"x y.txt" gives sub\x y.txt,
    // the quote opening a quoted part, while sub\\\"x gives sub\"x. In "sub\" out.txt the second
    // quote is text, the blank stays quoted, and the single word left brings the usage text.
    const Case cases[] = {
        {"plain words", "tapsplit in.txt out.txt", 0, "", "", "in.txt", "out.txt"},
        {"tabs and runs of blanks separate", "tapsplit\t in.txt \t\tout.txt\t ", 0, "", "", "in.txt",
         "out.txt"},
        {"quoted names with spaces", "tapsplit \"in put.txt\" \"out put.txt\"", 0, "", "", "in put.txt",
         "out put.txt"},
        {"quotes in the middle of a word", "tapsplit in\" \"put.txt o\"u\"t.txt", 0, "", "", "in put.txt",
         "out.txt"},
        {"word 0 quoted with a space in it", "\"my tools\\tapsplit.exe\" in.txt out.txt", 0, "", "", "in.txt",
         "out.txt"},
        {"a doubled quote inside quotes closes and reopens", "tapsplit \"in\"\"put.txt\" out.txt", 0, "", "",
         "input.txt", "out.txt"},
        {"an empty word is a word", "tapsplit \"\" out.txt", 1, "", error_opening(""), "", ""},
        {"an empty destination word", "tapsplit in.txt \"\"", 1, "", error_opening(""), "", ""},
        {"an empty word and nothing after it", "tapsplit \"\"", 1, usage_text, "", "", ""},
        {"escaped quote outside quotes", "tapsplit a\\\"b out.txt", 1, "", error_opening("a\"b"), "", ""},
        {"escaped quote inside quotes", "tapsplit \"a \\\"b\\\"\" out.txt", 1, "", error_opening("a \"b\""),
         "", ""},
        {"a backslash not before a quote stays", "tapsplit \"sub\\x y.txt\" out.txt", 0, "", "",
         "sub\\x y.txt", "out.txt"},
        {"two backslashes and a quote: one backslash, quoting starts", "tapsplit sub\\\\\"x y.txt\" out.txt",
         0, "", "", "sub\\x y.txt", "out.txt"},
        {"three backslashes and a quote: one backslash and the quote", "tapsplit sub\\\\\\\"x out.txt", 1, "",
         error_opening("sub\\\"x"), "", ""},
        {"four backslashes and a quote inside quotes: two, quoting ends", "tapsplit \"sub\\\\\\\\\" out.txt",
         1, "", error_opening("sub\\\\"), "", ""},
        {"one backslash before the closing quote keeps quoting", "tapsplit \"sub\\\" out.txt", 1, usage_text,
         "", "", ""},
        {"an unclosed quote runs to the end", "tapsplit in.txt \"out put.txt", 0, "", "", "in.txt",
         "out put.txt"},
        {"an unclosed quote holds a tab", "tapsplit \"in\tput.txt", 1, usage_text, "", "", ""},
        {"a quoted tab belongs to the name", "tapsplit \"in\tput.txt\" out.txt", 1, "",
         error_opening("in\tput.txt"), "", ""},
        {"wildcards are not expanded", "tapsplit *.txt out.txt", 1, "", error_opening("*.txt"), "", ""},
        {"a carriage return ends the text", "tapsplit in.txt\rout.txt", 1, usage_text, "", "", ""},
        {"a third word is refused", "tapsplit in.txt out.txt \"more words\" \"", 1, usage_text, "", "", ""},
        {"three names are four words", "tapsplit in.txt input.txt out.txt", 1, usage_text, "", "", ""},
        {"help alone", "tapsplit --help", 0, help_text, "", "", ""},
        {"version alone, quoted", "tapsplit \"--version\"", 0, version_text, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row keeps a file written by one row out of the next row's listing.
        ScratchFolder folder;
        fs::create_directory(folder / "sub");
        std::map<std::string, std::string> expected;
        for (const auto& [name, source] : sources) {
            write_file(folder / name, source.bytes);
            expected[name] = source.bytes;
        }

        const ProcessResult result = run_command_text(c.command_text, folder.path());
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);

        // Rows that write nothing leave expected at the sources alone, so a destination created
        // before a refusal fails the comparison, as does a changed source. The check also keeps
        // at() from being called with an empty name.
        if (!c.written.empty()) expected[c.written] = radix2_lines(sources.at(c.read).lines);
        EXPECT_EQ(files_in(folder.path()), expected);
    }
}

// The runner's own quoting must give back every word as it was, or the other
// end-to-end tests would be testing other names.
TEST(WindowsCommandLine, RunnerQuotingSplitsBackToTheSameWords) {
    // Words that are empty or hold a blank or tab need quotes, and a quote inside a word needs a
    // backslash. The word ending in a backslash also holds blanks: that backslash must be doubled,
    // or it would turn the closing quote into text and join the next word to this one.
    const std::vector<std::vector<std::string>> cases = {
        {"tapsplit", "in.txt", "out.txt"},
        {"tapsplit", "", ""},
        {"C:\\my tools\\tapsplit.exe", "a b", "tab\there"},
        {"tapsplit", "a\"b", "\"", "\\\"", "\\\\\""},
        {"tapsplit", "ends in a backslash\\", "two\\\\", "\\\\server\\share\\x.txt"},
    };
    for (const auto& words : cases) {
        const std::string text = command_text_for(words);
        SCOPED_TRACE(text);
        // Taking out quotes and backslashes never lengthens a word, and the blank between two
        // words leaves room for a terminator, so the text's length plus one is enough.
        std::vector<char> storage(text.size() + 1);
        // The slot beyond the expected words leaves room for one too many, so a word wrongly split
        // in two can show in the count.
        std::vector<const char*> split(words.size() + 1);
        const std::size_t count =
            split_command_text(text.c_str(), storage.data(), split.data(), split.size());
        // Stopping here on a wrong count keeps the loop below from reading past the end of words.
        ASSERT_EQ(count, words.size());
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(split[i], words[i]) << "word " << i;
    }
}

}  // namespace
}  // namespace tapsplit::testing
