// The value of a piece read where it lies, in one go, against the scan of the
// piece followed by the value of its number buffer: the same outcome and the
// same bits on every piece, and, where the one-go reader takes the piece, the
// same decimal form as the reference reader gives for the buffer. Pieces are
// seen both with the next line's text right behind them and at the very end
// of their buffer, where a read past the piece would leave it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include <tapsplit/numtext.hpp>
#include "numtext/reference.hpp"
#include "numtext/value_within.hpp"
#include "test_support.hpp"
#include "text_styles.hpp"

namespace tapsplit {
namespace {

using testing::bits_of;
using testing::scaled_count;
using testing::text_styles;
using testing::TextStyle;

// How many pieces the one-go reader took and how many it left to the scan.
struct Tally {
    long taken = 0;
    long left = 0;
};

// The piece is the first `length` of `bytes`; the rest stays behind it.
void expect_same_as_scan_and_value(const char* bytes, std::size_t length, const std::string& shown,
                                   Tally& tally) {
    NumberBuffer number;
    const bool found = scan_coefficient_within(bytes, length, number) == number_found;
    double value = -1.5;
    ASSERT_EQ(coefficient_value_within(bytes, length, value), found) << shown;
    DecimalForm decimal{};
    const bool taken = read_decimal_form_within(bytes, length, decimal);
    ++(taken ? tally.taken : tally.left);
    if (!found) {
        ASSERT_FALSE(taken) << shown;
        return;
    }
    ASSERT_EQ(bits_of(value), bits_of(coefficient_value(number))) << shown << ", buffer " << number.text;
    if (taken) {
        const DecimalForm expected = read_decimal_form(number);
        ASSERT_EQ(decimal.significand, expected.significand) << shown;
        ASSERT_EQ(decimal.exponent, expected.exponent) << shown;
        ASSERT_EQ(decimal.negative, expected.negative) << shown;
    }
}

// The piece with other text behind it, and alone at the end of a buffer of
// its own size.
void expect_same_in_both_places(const std::string& bytes, std::size_t length, Tally& tally) {
    const std::string shown = "piece \"" + bytes.substr(0, length) + "\" of \"" + bytes + "\"";
    expect_same_as_scan_and_value(bytes.data(), length, shown, tally);
    const std::unique_ptr<char[]> alone(new char[length == 0 ? 1 : length]);
    std::memcpy(alone.get(), bytes.data(), length);
    expect_same_as_scan_and_value(alone.get(), length, shown + " at its buffer's end", tally);
}

// What a piece of a coefficient file holds around its number.
std::string random_blanks(std::mt19937_64& rng) {
    static const char* const blanks[] = {"", "", "", "", " ", "\t", "  \v\f\r ", "\n"};
    return blanks[rng() % (sizeof blanks / sizeof blanks[0])];
}

std::string random_ending(std::mt19937_64& rng) {
    static const char* const endings[] = {"\n", "\n", "\n", "", " \n", "\t1.5\n", ",2\n", "x", ";\n"};
    return endings[rng() % (sizeof endings / sizeof endings[0])];
}

// The next line, which the piece must not reach into.
std::string random_next_line(std::mt19937_64& rng) {
    static const char* const next[] = {"", "7", "0.25\n", "e5", ".5", "123456789012345678901234"};
    return next[rng() % (sizeof next / sizeof next[0])];
}

// The parts of a text, end to end.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

class ValueWithinStyle : public ::testing::TestWithParam<TextStyle> {};

// 1.5 million pieces for each of the seven styles.
TEST_P(ValueWithinStyle, GivesWhatTheScanAndTheValueGive) {
    std::mt19937_64 rng(std::hash<std::string>{}(GetParam().name) % 100000 + 17);
    const long rounds = scaled_count(1500000);
    Tally tally;
    for (long i = 0; i < rounds; ++i) {
        const std::string piece = random_blanks(rng) + GetParam().text(rng) + random_ending(rng);
        // Now and then the piece is cut short, as a 255-character piece is.
        const std::size_t length = rng() % 16 == 0 ? rng() % (piece.size() + 1) : piece.size();
        expect_same_in_both_places(piece.substr(0, length) + random_next_line(rng), length, tally);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(tally.taken, 0) << "the one-go reader should take some pieces of every style";
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, ValueWithinStyle, ::testing::ValuesIn(text_styles),
                         [](const ::testing::TestParamInfo<TextStyle>& style) { return style.param.name; });

// The common styles must not fall back: that is what the one-go reader is for.
TEST(ValueWithin, TakesTheCommonStylesInOneGo) {
    std::mt19937_64 rng(4);
    for (const char* form : {"%.17g", "%.8f", "%.16e"}) {
        Tally tally;
        for (int i = 0; i < 10000; ++i) {
            const std::string piece = testing::printed(form, std::uniform_real_distribution(-1.0, 1.0)(rng));
            expect_same_in_both_places(piece + "\n", piece.size() + 1, tally);
        }
        EXPECT_EQ(tally.left, 0) << form;
    }
}

// Random bytes of the number syntax, zero bytes and bytes of no class among
// them: pieces without a number, blank ones, numbers cut anywhere.
TEST(ValueWithin, GivesWhatTheScanGivesOnRandomBytes) {
    static const char alphabet[] = "0123456789000000000011111..++--eEeE \t\n\v\f\rx,";
    std::mt19937_64 rng(64);
    const long rounds = scaled_count(1000000);
    Tally tally;
    for (long i = 0; i < rounds; ++i) {
        std::string bytes(rng() % 90, ' ');
        for (char& c : bytes) {
            const std::uint64_t r = rng() % 100;
            c = r < 2   ? '\0'
                : r < 4 ? static_cast<char>(rng() % 256)
                        : alphabet[rng() % (sizeof alphabet - 1)];
        }
        expect_same_in_both_places(bytes, rng() % (bytes.size() + 1), tally);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Numbers whose stored characters number from 56 to 72, with the 64th falling
// on each kind of character in turn: a digit before or after the point, the
// point, the exponent letter, the exponent's minus, an exponent digit. A plus
// sign is not stored, a minus is. None is short enough to be read in one go,
// and the scan's cut must come through the fallback; short numbers cut at
// each length must be read in one go as far as the cut.
TEST(ValueWithin, CutAtTheSixtyFourthStoredCharacter) {
    const std::string signs[] = {"", "+", "-"};
    const std::string exponents[] = {"", "e", "e-", "E+", "e-12", "E+7", "e123", "e-0000005"};
    const std::string digit_kinds[] = {"1", "0", "9", "1234567890"};
    Tally tally;
    for (const std::string& sign : signs) {
        for (const std::string& exponent : exponents) {
            for (const std::string& kind : digit_kinds) {
                for (int total = 56; total <= 72; ++total) {
                    for (int whole = 0; whole <= total; ++whole) {
                        std::string digits;
                        while (static_cast<int>(digits.size()) < total) digits += kind;
                        digits.resize(static_cast<std::size_t>(total));
                        std::string text = digits.substr(0, static_cast<std::size_t>(whole));
                        if (whole < total) text += "." + digits.substr(static_cast<std::size_t>(whole) + 1);
                        text.insert(0, sign);
                        text += exponent;
                        expect_same_in_both_places(text + "\n5", text.size() + 1, tally);
                        expect_same_in_both_places(text + "5", text.size(), tally);
                        if (::testing::Test::HasFatalFailure()) return;
                    }
                }
            }
        }
    }
    EXPECT_EQ(tally.taken, 0) << "a number the stored characters' limit cuts is not read in one go";
    // Short ones, cut at every length, with digits behind the cut.
    const std::string shorts[] = {"-1.5e-3", "+.5E+3", "12.", "0.000000012345", "1e+0005", "-0", "7"};
    for (const std::string& text : shorts) {
        for (std::size_t length = 0; length <= text.size(); ++length) {
            expect_same_in_both_places(text.substr(0, length) + "99e9", length, tally);
        }
    }
}

// Zeros with one digit that counts, placed so that the stored characters end
// just before, on and just after the 64th, with leading zeros that count toward
// the 64 but not toward the significant digits.
TEST(ValueWithin, LeadingZerosAndLongDigitStrings) {
    Tally tally;
    for (int zeros = 0; zeros <= 70; ++zeros) {
        for (int after = 0; after <= 24; ++after) {
            const std::string z(static_cast<std::size_t>(zeros), '0');
            const std::string tail = std::string("1234567890123456789012345678901234567890")
                                         .substr(0, static_cast<std::size_t>(after));
            for (const std::string& text :
                 {joined({z, "7", tail}), joined({"0.", z, "7", tail}), joined({z, ".", z, "3", tail}),
                  joined({"-", z, "7.", tail, "e-5"}), joined({z, ".", tail})}) {
                expect_same_in_both_places(text + "\n", text.size() + 1, tally);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
    // Up to the longest piece, 255 characters.
    for (std::size_t length = 1; length <= 255; ++length) {
        std::string text(length, '9');
        expect_same_in_both_places(text, length, tally);
        text[length / 2] = '.';
        expect_same_in_both_places(text, length, tally);
    }
}

// Exponents with many digits, leading zeros in them, and beyond the range:
// only an exponent of fewer than eight digits is read in one go.
TEST(ValueWithin, ExponentsWithManyDigits) {
    Tally tally;
    for (const char* mantissa : {"1", "-2.5", "0.000", "123456789012345678", "0.5"}) {
        for (const char* sign : {"", "+", "-"}) {
            for (int zeros = 0; zeros <= 20; ++zeros) {
                for (const char* digits : {"", "5", "308", "309", "324", "9999999", "12345678", "99999"}) {
                    const std::string text = std::string(mantissa) + "e" + sign +
                                             std::string(static_cast<std::size_t>(zeros), '0') + digits;
                    expect_same_in_both_places(text + "\n", text.size() + 1, tally);
                    expect_same_in_both_places(text, text.size(), tally);
                    if (::testing::Test::HasFatalFailure()) return;
                }
            }
        }
    }
}

// Zero bytes end the text as its end does, blanks before a number are
// skipped, and a blank piece must not find the next line's number.
TEST(ValueWithin, ZeroBytesAndBlanks) {
    const std::string texts[] = {
        std::string("1\0"
                    "5\n",
                    4),
        std::string("-\0"
                    "5",
                    3),
        std::string("12.\0"
                    "5",
                    5),
        std::string("1.5e\0"
                    "3",
                    6),
        std::string("1e-\0"
                    "3",
                    5),
        std::string("\0"
                    "7",
                    2),
        std::string(" \t\v\f\r\n"),
        std::string(" \t\v\f\r-0.75\n"),
        std::string(200, ' ') + "0.125\n",
        std::string(254, ' ') + "1",
        "\n",
        "",
    };
    Tally tally;
    for (const std::string& text : texts) {
        for (std::size_t length = 0; length <= text.size(); ++length) {
            expect_same_in_both_places(text.substr(0, length) + "42\n", length, tally);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace tapsplit
