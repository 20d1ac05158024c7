// What a diagnostic quotes: at most 80 bytes of a line, every byte that is not
// printable ASCII escaped, so that no file or name can drive the terminal.
#include "check/message_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tapsplit::check {
namespace {

using namespace std::string_literals;

struct QuoteCase {
    std::string bytes;
    std::string shown;
};

TEST(MessageText, QuotesEscapedAndCut) {
    const QuoteCase cases[] = {
        {"0.5", "\"0.5\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\t\r\n", "\"\\t\\r\\n\""},
        {"\0\x01\x1b[2J\x7f\xef\xbb\xbf\xff"s, "\"\\x00\\x01\\x1B[2J\\x7F\\xEF\\xBB\\xBF\\xFF\""},
        {std::string(80, '7'), "\"" + std::string(80, '7') + "\""},
        {std::string(81, '7'), "\"" + std::string(80, '7') + "\"..."},
        {std::string(200, '\x1b'),
         [] {
             std::string shown = "\"";
             for (int i = 0; i < 80; ++i) shown += "\\x1B";
             return shown + "\"...";
         }()},
    };
    for (const QuoteCase& c : cases) {
        MessageText text;
        text.quoted(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(whole_text(text), c.shown);
    }
}

TEST(MessageText, NamesEscapedWithoutQuotes) {
    MessageText text;
    text.name("in\x1b]0;x\x07.txt");
    EXPECT_EQ(whole_text(text), "in\\x1B]0;x\\x07.txt");
}

// Only a name grows with what the user gives: it is never cut, wherever it
// stands in the text.
TEST(MessageText, NamesOfAnyLengthComeOutWhole) {
    const std::string long_name(3 * MessageText::capacity, 'n');
    const std::string control_name(MessageText::capacity, '\x01');
    std::string control_shown;
    for (std::size_t i = 0; i < control_name.size(); ++i) control_shown += "\\x01";
    MessageText text;
    text << "from ";
    for (std::size_t i = 0; i < MessageText::most_names; ++i) {
        text.name(i % 2 == 0 ? long_name.c_str() : control_name.c_str()) << ":1;";
    }
    text << " end";
    std::string expected = "from ";
    for (std::size_t i = 0; i < MessageText::most_names; ++i) {
        expected += (i % 2 == 0 ? long_name : control_shown) + ":1;";
    }
    expected += " end";
    // Compared without printing them: each is many kilobytes.
    const std::string whole = whole_text(text);
    EXPECT_EQ(whole.size(), expected.size());
    EXPECT_TRUE(whole == expected);
}

TEST(MessageText, NumbersAndCoefficients) {
    MessageText text;
    text.number(0) << " ";
    text.number(18446744073709551615U) << " ";
    text.coefficient(-0.0123);
    EXPECT_EQ(whole_text(text), "0 18446744073709551615 -1.230000000e-002");
}

TEST(MessageText, CutsWhatDoesNotFit) {
    MessageText text;
    const std::string long_text(3 * MessageText::capacity, 'a');
    text << long_text;
    EXPECT_EQ(whole_text(text).size(), MessageText::capacity);
}

}  // namespace
}  // namespace tapsplit::check
