/*
 * Checks how split_command_text cuts one command line into words. A table of texts goes through
 * split(), which supplies the storage and pointer array and copies the result into strings for
 * comparison. Two further tests cover the limit on the number of words and the bytes written to
 * storage.
 */
#include "core/command_text.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tapsplit {
namespace {

using namespace std::string_literals;

std::vector<std::string> split(const std::string& text, std::size_t max_words = 16) {
    // Sized to the first zero byte plus one, so "a b\0c" gets 4 bytes. The nonzero filler keeps a
    // word that lacks its terminator from ending by chance.
    std::vector<char> storage(std::strlen(text.c_str()) + 1, '\x7f');
    std::vector<const char*> words(max_words);
    const std::size_t count = split_command_text(text.c_str(), storage.data(), words.data(), max_words);
    // Only the first count pointers are turned into strings; the entries after them may still be
    // null.
    return std::vector<std::string>(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(count));
}

struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> words;
};

TEST(SplitCommandText, Rules) {
    // Backslashes directly before a quote are halved: an even number lets the quote toggle
    // quoting, an odd one makes it a literal character. Three therefore give one backslash and a
    // plain quote.
    const Case cases[] = {
        {"empty text", "", {}},
        {"blanks only", " \t  ", {}},
        {"plain words", "tapsplit in.txt out.txt", {"tapsplit", "in.txt", "out.txt"}},
        {"runs of blanks and tabs", "  a \t\t b\t", {"a", "b"}},
        {"quoted name with spaces", "p \"my coeffs.txt\" out", {"p", "my coeffs.txt", "out"}},
        {"quote in the middle of a word", "a\"b c\"d", {"ab cd"}},
        {"empty word", "p \"\" out", {"p", "", "out"}},
        {"two empty words", "\"\" \"\"", {"", ""}},
        {"doubled quote inside quotes toggles twice", "\"a\"\"b\"", {"ab"}},
        {"escaped quote outside quotes", "a\\\"b", {"a\"b"}},
        {"escaped quote inside quotes", "\"a\\\"b c\"", {"a\"b c"}},
        {"two backslashes then a quote starts quoting", "a\\\\\"b c\"", {"a\\b c"}},
        {"three backslashes then a quote", "a\\\\\\\"b", {"a\\\"b"}},
        {"four backslashes then a quote ends quoting", "\"a\\\\\\\\\" b", {"a\\\\", "b"}},
        {"backslashes not before a quote stand", "C:\\dir\\\\x y\\", {"C:\\dir\\\\x", "y\\"}},
        {"unclosed quote runs to the end", "p \"a b", {"p", "a b"}},
        {"tab inside quotes belongs to the word", "\"a\tb\"", {"a\tb"}},
        {"carriage return ends the text", "a b\rc d", {"a", "b"}},
        {"carriage return ends it inside quotes", "\"a b\rc\" d", {"a b"}},
        {"zero byte ends the text", "a b\0c"s, {"a", "b"}},
        {"a quote begins a word", "\"\"x", {"x"}},
        {"wildcards are plain", "*.txt ?", {"*.txt", "?"}},
        {"lone backslash before end", "\\", {"\\"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split(c.text), c.words) << c.name;
    }
}

TEST(SplitCommandText, StopsAtMaxWords) {
    // The pointer array has exactly three entries here, so a returned count of 4 would make
    // split() read past it.
    EXPECT_EQ(split("a b c d", 3), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SplitCommandText, NeverWritesPastTheStorageItNeeds) {
    // Storage sized as documented, with a guard byte after it.
    const std::string texts[] = {"a b c", "\"\" \"\" \"\"", "x\\\\\"y z\"", "\"unclosed"};
    for (const std::string& text : texts) {
        // For "a b c" this is 7 bytes: indices 0 to 5 may be written, index 6 must keep its '#'.
        std::vector<char> storage(text.size() + 2, '#');
        const char* words[16];
        split_command_text(text.c_str(), storage.data(), words, 16);
        EXPECT_EQ(storage.back(), '#') << text;
    }
}

}  // namespace
}  // namespace tapsplit
