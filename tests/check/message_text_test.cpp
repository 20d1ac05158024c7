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
        EXPECT_EQ(std::string(text.view()), c.shown);
    }
}

TEST(MessageText, NamesEscapedWithoutQuotes) {
    MessageText text;
    text.name("in\x1b]0;x\x07.txt");
    EXPECT_EQ(std::string(text.view()), "in\\x1B]0;x\\x07.txt");
}

TEST(MessageText, NumbersAndCoefficients) {
    MessageText text;
    text.number(0) << " ";
    text.number(18446744073709551615U) << " ";
    text.coefficient(-0.0123);
    EXPECT_EQ(std::string(text.view()), "0 18446744073709551615 -1.230000000e-002");
}

TEST(MessageText, CutsWhatDoesNotFit) {
    MessageText text;
    const std::string long_text(3 * MessageText::capacity, 'a');
    text << long_text;
    EXPECT_EQ(text.view().size(), MessageText::capacity);
}

}  // namespace
}  // namespace tapsplit::check
