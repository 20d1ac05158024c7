// Which text on a line piece is a number: the scan's outcome, the characters
// it stores and the value they stand for, one table per rule of the syntax.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::same_coefficient;

// A row whose scan must fail, with the kind of failure: whitespace alone or nothing at all is
// blank_text, anything else here is no_number.
struct NoNumber {
    std::string text;
    int outcome;  // blank_text or no_number
};

TEST(ScanCoefficient, TextsWithoutANumber) {
    // A number needs a digit before any exponent, so "+.e5" fails, and only one sign directly
    // followed by the number is taken, so "+-1" and "- 1" fail. The control-character literals are
    // split in two because a hex escape would otherwise swallow the digit 1 after it.
    const NoNumber cases[] = {
        {"", blank_text},
        {"  \t\n", blank_text},
        {"\r", blank_text},
        {"abc", no_number},
        {"-", no_number},
        {"+", no_number},
        {".", no_number},
        {"-.", no_number},
        {"+.e5", no_number},
        {"e5", no_number},
        {"--1", no_number},
        {"+-1", no_number},
        {"- 1", no_number},
        {"inf", no_number},
        {"INF", no_number},
        {"infinity", no_number},
        {"-inf", no_number},
        {"nan", no_number},
        {"\x01"
         "1",
         no_number},
        {"\x80"
         "1",
         no_number},
    };
    for (const NoNumber& c : cases) {
        NumberBuffer number;
        EXPECT_EQ(scan_coefficient(c.text.c_str(), number), c.outcome) << '"' << c.text << '"';
    }
}

// A text that holds a number: the characters stored of it and, where the row
// gives one, the value they stand for (either zero stands for both).
struct Found {
    std::string text;
    std::string stored;
    std::optional<double> value;
};

void expect_found(const Found* begin, const Found* end) {
    for (const Found* c = begin; c != end; ++c) {
        NumberBuffer number;
        const int outcome = scan_coefficient(c->text.c_str(), number);
        EXPECT_EQ(outcome, number_found) << '"' << c->text << '"';
        // Without a number there is nothing to compare in the buffer, so the row ends here and the
        // next one still runs.
        if (outcome != number_found) continue;
        EXPECT_EQ(std::string(number.text), c->stored) << '"' << c->text << '"';
        // Rows without a value check only the stored characters.
        if (!c->value) continue;
        const double got = coefficient_value(number);
        EXPECT_TRUE(same_coefficient(got, *c->value))
            << "text \"" << c->text << "\": got " << std::hexfloat << got << ", expected " << *c->value;
    }
}

TEST(ScanCoefficient, TheNumberEndsWhereItsSyntaxEnds) {
    // A plus sign is dropped both in front and in the exponent, while a minus is stored: "+.5e+3"
    // becomes ".5e3". The exponent letter is stored even if no digit follows, so "1ex" leaves
    // "1e", which still reads as 1.
    const Found cases[] = {
        {"\v\f 1", "1", 1},
        {"1\x01", "1", 1},
        {"1\xff", "1", 1},
        {"0x1A", "0", 0},
        {"1,5", "1", 1},
        {"1 000", "1", 1},
        {"1.5abc", "1.5", 1.5},
        {"1.5 2.5", "1.5", 1.5},
        {"1.5;", "1.5", 1.5},
        {".5", ".5", 0.5},
        {"5.", "5.", 5},
        {"+.5e+3", ".5e3", 500},
        {"-.5E-3", "-.5E-3", -0.0005},
        {"\t-2.5e-3\n", "-2.5e-3", -0.0025},
        {"1e", "1e", 1},
        {"1e+", "1e", 1},
        {"1e-", "1e-", 1},
        {"1ex", "1e", 1},
        {"1e 5", "1e", 1},
        {"1d5", "1", 1},
        {"1..5", "1.", 1},
        {"1.5.3", "1.5", 1.5},
        {"1E5", "1E5", 100000},
        {"1e+0005", "1e0005", 100000},
        {"0.1", "0.1", 0.1},
        {"-0.0123", "-0.0123", -0.0123},
    };
    expect_found(std::begin(cases), std::end(cases));
}

TEST(ScanCoefficient, TheSixtyFourCharacterBuffer) {
    const std::string zeros_62(62, '0');
    // Only stored characters count towards the 64. A dropped plus costs nothing, so "+1" with 69
    // zeros keeps 63 of them and reads as 1e63; a minus takes a place, which leaves 62 zeros and
    // -1e62. Digits past the cut do not scale the value, and an exponent that no longer fits is
    // ignored.
    const Found cases[] = {
        {std::string("1.") + zeros_62 + "e-5", std::string("1.") + zeros_62, 1},
        {std::string("1") + std::string(69, '0'), std::string("1") + std::string(63, '0'), 1e63},
        {std::string("+1") + std::string(69, '0'), std::string("1") + std::string(63, '0'), 1e63},
        {std::string("-1") + std::string(69, '0'), std::string("-1") + std::string(62, '0'), -1e62},
        {std::string(37, '0') + "1", std::string(37, '0') + "1", 1},
        // The buffer fills inside the exponent: its minus sign still fits, a digit does not.
        {std::string("1.") + std::string(60, '0') + "e-55", std::string("1.") + std::string(60, '0') + "e-",
         1},
        {std::string(63, '1') + "e5", std::string(63, '1') + "e", std::nullopt},
        {std::string(63, '1') + ".5", std::string(63, '1') + ".", std::nullopt},
        {std::string("0.") + std::string(61, '0') + "1", std::string("0.") + std::string(61, '0') + "1",
         1e-62},
        {std::string("0.") + zeros_62 + "1", std::string("0.") + zeros_62, 0},
    };
    expect_found(std::begin(cases), std::end(cases));
}

TEST(ScanCoefficient, NeverStoresMoreThan64Characters) {
    const std::string texts[] = {std::string(200, '7'), std::string("-") + std::string(100, '1') + ".5e-7",
                                 std::string(".") + std::string(100, '9'),
                                 std::string("1e") + std::string(100, '9')};
    for (const std::string& text : texts) {
        NumberBuffer number;
        // Filling the whole array first means that the terminator found at index 64 must have been
        // written by the scan and is not a leftover zero.
        std::fill(std::begin(number.text), std::end(number.text), 'x');
        ASSERT_EQ(scan_coefficient(text.c_str(), number), number_found);
        EXPECT_EQ(std::strlen(number.text), 64U) << text;
    }
}

// Offsets into the source text, not into the buffer: begin is the first character of the number,
// its sign included, end is one past the last character taken before the cut, and uncut_end is
// where the syntax would end with no limit on length. The two ends differ only when the buffer
// fills.
struct ExtentCase {
    std::string text;
    std::size_t begin;
    std::size_t end;
    std::size_t uncut_end;
};

TEST(ScanCoefficient, ExtentTellsWhereTheNumberLiesAndWhereTheCutFell) {
    const std::string zeros_62(62, '0');
    // A skipped plus still counts in the offsets: "+1" with 69 zeros stores 64 characters but ends
    // at 65, and runs on to 71 uncut. In the row with "e-5 x" the 64 stored characters end before
    // the letter, and the three characters of the exponent bring uncut_end to 67.
    const ExtentCase cases[] = {
        {"1.5", 0, 3, 3},
        {"  \t-2.5e-3\n", 3, 10, 10},
        {"+1e+5, 2", 0, 5, 5},
        {"0,0030", 0, 1, 1},
        {"3.08D-03", 0, 4, 4},
        // The cut drops the exponent: the scan stops before the letter, the text runs on.
        {"1." + zeros_62 + "e-5 x", 0, 64, 67},
        {"+1" + std::string(69, '0'), 0, 65, 71},
        {std::string(63, '1') + ".5", 0, 64, 65},
    };
    for (const ExtentCase& c : cases) {
        NumberBuffer number;
        NumberExtent extent;
        ASSERT_EQ(scan_coefficient_extent(c.text.data(), c.text.size(), number, extent), number_found)
            << c.text;
        EXPECT_EQ(extent.begin, c.begin) << c.text;
        EXPECT_EQ(extent.end, c.end) << c.text;
        EXPECT_EQ(extent.uncut_end, c.uncut_end) << c.text;
        // The stored characters are those of the bounded scan.
        NumberBuffer plain;
        scan_coefficient_within(c.text.data(), c.text.size(), plain);
        EXPECT_EQ(std::string(number.text), std::string(plain.text)) << c.text;
    }
}

TEST(ScanCoefficient, ExtentStopsAtTheGivenLength) {
    const std::string text = "12345";
    NumberBuffer number;
    NumberExtent extent;
    // The length given, 3, bounds uncut_end as well as the stored digits, although more digits
    // follow in memory.
    ASSERT_EQ(scan_coefficient_extent(text.data(), 3, number, extent), number_found);
    EXPECT_EQ(std::string(number.text), "123");
    EXPECT_EQ(extent.uncut_end, 3U);
}

}  // namespace
}  // namespace tapsplit
