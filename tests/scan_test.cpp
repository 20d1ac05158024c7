/*
 * Feeds the number scanner texts from tables and compares what it reports with fixed answers: the
 * outcome, the stored characters and the offsets of the number in its text. Three entry points
 * fill the same kind of buffer: one takes a zero-terminated text, one a pointer and a length, and
 * one also fills in an extent. The extent table runs the last two on the same text, so their
 * stored characters must agree. The limit of 64 stored characters shapes the long rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "numtext/numtext.hpp"

namespace tapsplit {
namespace {

using namespace std::string_literals;

// The text is handed over through c_str(), so the scanner sees it up to its first zero byte.
struct Case {
    std::string text;
    int outcome;
    std::string stored;  // checked only for number_found
};

// A plus sign is not stored, neither before the number nor in the exponent, while a minus and the
// exponent letter are: "+.5e+3" is kept as ".5e3". An exponent letter without digits after it
// stays too. A minus uses up one of the 64 places, so "-1" and 69 zeros keep 62 of the zeros,
// where "+1" keeps 63.
TEST(ScanCoefficient, OutcomesAndStoredCharacters) {
    // With "1." in front this makes exactly 64 characters, so an "e-5" behind it finds no room and
    // is lost whole.
    const std::string zeros_62(62, '0');
    const Case cases[] = {
        {"", blank_text, ""},
        {"  \t\n", blank_text, ""},
        {"\r", blank_text, ""},
        {"\v\f 1", number_found, "1"},
        {"abc", no_number, ""},
        {"-", no_number, ""},
        {"+", no_number, ""},
        {".", no_number, ""},
        {"-.", no_number, ""},
        {"+.e5", no_number, ""},
        {"e5", no_number, ""},
        {"--1", no_number, ""},
        {"+-1", no_number, ""},
        {"- 1", no_number, ""},
        {"inf", no_number, ""},
        {"INF", no_number, ""},
        {"infinity", no_number, ""},
        {"-inf", no_number, ""},
        {"nan", no_number, ""},
        {"\x01"
         "1",
         no_number, ""},
        {"\x80"
         "1",
         no_number, ""},
        {"1\x01", number_found, "1"},
        {"1\xff", number_found, "1"},
        {"0x1A", number_found, "0"},
        {"1,5", number_found, "1"},
        {"1 000", number_found, "1"},
        {"1.5abc", number_found, "1.5"},
        {"1.5 2.5", number_found, "1.5"},
        {"1.5;", number_found, "1.5"},
        {".5", number_found, ".5"},
        {"5.", number_found, "5."},
        {"+.5e+3", number_found, ".5e3"},
        {"-.5E-3", number_found, "-.5E-3"},
        {"\t-2.5e-3\n", number_found, "-2.5e-3"},
        {"1e", number_found, "1e"},
        {"1e+", number_found, "1e"},
        {"1e-", number_found, "1e-"},
        {"1ex", number_found, "1e"},
        {"1e 5", number_found, "1e"},
        {"1d5", number_found, "1"},
        {"1..5", number_found, "1."},
        {"1.5.3", number_found, "1.5"},
        {"1e+0005", number_found, "1e0005"},
        {std::string("1.") + zeros_62 + "e-5", number_found, "1." + zeros_62},
        {std::string("1") + std::string(69, '0'), number_found, "1" + std::string(63, '0')},
        {std::string("+1") + std::string(69, '0'), number_found, "1" + std::string(63, '0')},
        {std::string("-1") + std::string(69, '0'), number_found, "-1" + std::string(62, '0')},
        {std::string(37, '0') + "1", number_found, std::string(37, '0') + "1"},
        // The buffer fills inside the exponent: its minus sign still fits, a digit does not.
        {std::string("1.") + std::string(60, '0') + "e-55", number_found, "1." + std::string(60, '0') + "e-"},
        {std::string(63, '1') + "e5", number_found, std::string(63, '1') + "e"},
        {std::string(63, '1') + ".5", number_found, std::string(63, '1') + "."},
    };
    for (const Case& c : cases) {
        NumberBuffer number;
        const int outcome = scan_coefficient(c.text.c_str(), number);
        EXPECT_EQ(outcome, c.outcome) << '"' << c.text << '"';
        // The characters are compared only when both sides say a number was found; a wrong outcome
        // is already reported above.
        if (outcome == number_found && c.outcome == number_found) {
            EXPECT_EQ(std::string(number.text), c.stored) << '"' << c.text << '"';
        }
    }
}

TEST(ScanCoefficient, NeverStoresMoreThan64Characters) {
    const std::string texts[] = {std::string(200, '7'), std::string("-") + std::string(100, '1') + ".5e-7",
                                 std::string(".") + std::string(100, '9'),
                                 std::string("1e") + std::string(100, '9')};
    for (const std::string& text : texts) {
        NumberBuffer number;
        // Filled with a visible character first, so that a length of 64 can only come from a
        // terminator the scanner wrote itself.
        std::fill(std::begin(number.text), std::end(number.text), 'x');
        ASSERT_EQ(scan_coefficient(text.c_str(), number), number_found);
        EXPECT_EQ(std::strlen(number.text), 64u) << text;
    }
}

// Offsets count from the start of the text, with both ends just past the last character. `end` is
// where the 64-character cut stopped the scan, `uncut_end` where the number ends in the text;
// without a cut they are equal.
struct ExtentCase {
    std::string text;
    std::size_t begin;
    std::size_t end;
    std::size_t uncut_end;
};

// A plus sign belongs to the extent though it is not stored: in "+1" and 69 zeros the 64 stored
// characters begin after it, so the cut falls at 65 while the number runs on to 71.
TEST(ScanCoefficient, ExtentTellsWhereTheNumberLiesAndWhereTheCutFell) {
    const std::string zeros_62(62, '0');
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
    // The length of 3 also bounds `uncut_end`: the digits 4 and 5 lie beyond it and must not be
    // counted.
    ASSERT_EQ(scan_coefficient_extent(text.data(), 3, number, extent), number_found);
    EXPECT_EQ(std::string(number.text), "123");
    EXPECT_EQ(extent.uncut_end, 3u);
}

}  // namespace
}  // namespace tapsplit
