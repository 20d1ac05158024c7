// The bounded scan (scan_coefficient_within) and the "holds a number" check
// (holds_coefficient) on a piece where it lies in the read buffer, against the
// zero-ended scan (scan_coefficient) of the same piece copied out and ended by
// a zero byte, and all three against the scan's rules read one character at a
// time: fixed texts cut at every length, seeded random pieces with zero bytes
// inside, numbers cut by the piece's end, and other text right behind that
// end, as a piece seen in place in the read buffer has.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <tapsplit/numtext.hpp>
#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::scaled_count;

// The scan's rules one character at a time, as plainly as they read, on the
// piece ended by its zero byte: the reference both scans are held to.
int scan_by_the_rules(const char* p, std::string& stored) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto full = [&stored] { return stored.size() == NumberBuffer::capacity; };
    stored.clear();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
    if (*p == '\0') return blank_text;
    if (*p == '+' || *p == '-') {
        if (*p == '-') stored += '-';
        ++p;
    }
    int digits = 0;
    for (; digit(*p) && !full(); ++digits) stored += *p++;
    if (*p == '.' && !full()) {
        stored += *p++;
        for (; digit(*p) && !full(); ++digits) stored += *p++;
    }
    if (digits == 0) return no_number;
    if ((*p == 'e' || *p == 'E') && !full()) {
        stored += *p++;
        if (*p == '+' || *p == '-') {
            if (*p == '-' && !full()) stored += '-';
            ++p;
        }
        while (digit(*p) && !full()) stored += *p++;
    }
    return number_found;
}

// The first `length` bytes of `bytes` as a piece, with the rest of `bytes`
// right behind it: the zero-ended scan of its copy follows the rules; the scan
// where it lies gives exactly what the copy gives (the outcome and the stored
// number), and holds_coefficient() says number_found exactly when they do.
// `outcome` is the rules' outcome, for the caller to count.
void expect_scans_agree(const std::string& bytes, std::size_t length, int& outcome) {
    const std::string piece = bytes.substr(0, length);  // the copy ends with a zero byte
    std::string stored;
    const int expected = scan_by_the_rules(piece.c_str(), stored);
    outcome = expected;
    NumberBuffer zero_ended;
    std::memset(zero_ended.text, 'x', sizeof zero_ended.text);
    ASSERT_EQ(scan_coefficient(piece.c_str(), zero_ended), expected) << "piece \"" << piece << "\"";
    if (expected == number_found) {
        ASSERT_EQ(zero_ended.text, stored) << "piece \"" << piece << "\"";
    }

    NumberBuffer within;
    std::memset(within.text, 'y', sizeof within.text);
    ASSERT_EQ(scan_coefficient_within(bytes.data(), length, within), expected)
        << "piece \"" << piece << "\" of \"" << bytes << "\"";
    if (expected == number_found) {
        ASSERT_STREQ(within.text, zero_ended.text) << "piece \"" << piece << "\" of \"" << bytes << "\"";
    }
    ASSERT_EQ(holds_coefficient(bytes.data(), length), expected == number_found)
        << "piece \"" << piece << "\" of \"" << bytes << "\"";
}

void expect_scans_agree(const std::string& bytes, std::size_t length) {
    int outcome = 0;
    expect_scans_agree(bytes, length, outcome);
}

// Where the piece's end falls exactly: on a blank piece before the next line's
// number, inside a number, after a sign or a point, and at the 64th character.
struct Cut {
    std::string bytes;
    std::size_t length;
    int outcome;
    std::string stored;
};

const std::string long_number = std::string(70, '9');
const Cut cuts[] = {
    {"\n0.5", 1, blank_text, ""},
    {"  \t1", 3, blank_text, ""},
    {"", 0, blank_text, ""},
    {"-1", 1, no_number, ""},
    {"+.5", 2, no_number, ""},
    {"12.5e-3", 2, number_found, "12"},
    {"12.5e-3", 3, number_found, "12."},
    {"12.5e-3", 5, number_found, "12.5e"},
    {"12.5e-3", 6, number_found, "12.5e-"},
    {"1e+5", 3, number_found, "1e"},
    {long_number + "1", 70, number_found, std::string(64, '9')},
    {std::string("1\0"
                 "5",
                 3),
     3, number_found, "1"},
    {std::string("\0"
                 "5",
                 2),
     2, blank_text, ""},
};

TEST(BoundedScanAgreement, StopsAtThePiecesEnd) {
    for (const Cut& c : cuts) {
        NumberBuffer number;
        const int outcome = scan_coefficient_within(c.bytes.data(), c.length, number);
        EXPECT_EQ(outcome, c.outcome) << "\"" << c.bytes << "\" cut at " << c.length;
        if (c.outcome == number_found) {
            EXPECT_EQ(number.text, c.stored) << "\"" << c.bytes << "\"";
        }
        EXPECT_EQ(holds_coefficient(c.bytes.data(), c.length), c.outcome == number_found)
            << "\"" << c.bytes << "\" cut at " << c.length;
    }
}

TEST(BoundedScanAgreement, AgreesWhereverThePieceEnds) {
    // Texts whose next characters would change the outcome if they were read,
    // zero bytes included; then the texts of the exact cuts above, at every cut.
    const std::string texts[] = {
        "   \n5\n",
        "\n7",
        "-\n1",
        "+.\n5",
        "12\n34",
        "1.5e\n7",
        "1e-\n3",
        "\t\v\f\r 9",
        std::string(255, ' ') + "7\n",
        std::string(250, ' ') + "12345678\n",
        std::string(300, '9'),
        std::string{'1', '\0', '2'},
        std::string{'\0', '5'},
    };
    for (const std::string& text : texts) {
        for (std::size_t length = 0; length <= text.size(); ++length)
            ASSERT_NO_FATAL_FAILURE(expect_scans_agree(text, length)) << "cut at " << length;
    }
    for (const Cut& c : cuts) {
        for (std::size_t length = 0; length <= c.bytes.size(); ++length)
            ASSERT_NO_FATAL_FAILURE(expect_scans_agree(c.bytes, length)) << "cut at " << length;
    }
}

TEST(BoundedScanAgreement, AgreesOnSeededRandomPiecesOfSyntaxCharacters) {
    // Characters that matter to the syntax, and a few that end it.
    const std::string alphabet = std::string(" \t\n\r\v\f0123456789.+-eE.x,") + '\0';
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> size(0, 80);
    for (int round = 0; round < 100000; ++round) {
        std::string text(size(random), ' ');
        for (char& c : text) c = alphabet[pick(random)];
        std::uniform_int_distribution<std::size_t> cut(0, text.size());
        ASSERT_NO_FATAL_FAILURE(expect_scans_agree(text, cut(random)));
    }
}

// Characters weighted towards those a number is made of, with every kind of
// white space, the zero byte and bytes of no class at all.
char random_character(std::mt19937_64& rng) {
    static const char common[] = "0123456789012345678901234567890123456789..++--eEeE \t\n\v\f\rx,";
    const std::uint64_t r = rng() % 100;
    if (r < 3) return '\0';
    if (r < 6) return static_cast<char>(rng() % 256);
    return common[rng() % (sizeof common - 1)];
}

std::string random_run(std::mt19937_64& rng, std::size_t length) {
    std::string run;
    for (std::size_t i = 0; i < length; ++i) run += random_character(rng);
    return run;
}

// A well-formed number, long ones included, for a piece that cuts it short.
std::string random_number(std::mt19937_64& rng) {
    std::string text = std::string(rng() % 3, ' ') + (rng() % 3 == 0 ? "-" : rng() % 2 == 0 ? "+" : "");
    text += std::string(rng() % 80, '7') + "." + std::string(rng() % 80, '3');
    if (rng() % 2 == 0) text += (rng() % 2 == 0 ? "e-" : "E+") + std::string(1 + rng() % 5, '2');
    return text;
}

TEST(BoundedScanAgreement, AgreesOnSeededRandomPiecesAndNumbersCutShort) {
    std::mt19937_64 rng(255);
    const long rounds = scaled_count(1000000);
    long found = 0;
    for (long i = 0; i < rounds; ++i) {
        // The bytes in place: the piece, then whatever follows it in the buffer.
        std::string bytes = rng() % 2 == 0 ? random_number(rng) : random_run(rng, rng() % 300);
        bytes += random_run(rng, rng() % 8) + std::string(rng() % 2, '5');
        const std::size_t length = rng() % (bytes.size() + 1);
        int outcome = 0;
        ASSERT_NO_FATAL_FAILURE(expect_scans_agree(bytes, length, outcome));
        if (outcome == number_found) ++found;
    }
    EXPECT_GT(found, rounds / 10) << "a good part of the pieces should hold a number";
}

}  // namespace
}  // namespace tapsplit
