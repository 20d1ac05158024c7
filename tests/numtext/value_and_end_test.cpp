// The value of a number read before its piece's end is known, and where the
// number ended, against the scan of the piece: where the reader gives an end,
// it is where the scan's number ends, and the value is that of the scan's
// buffer; a line feed before the number, which would end the piece, gives no
// end. The text is seen with the next lines behind it, and cut at every
// place, at the very end of a buffer of its own, where a read past its limit
// would leave the buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>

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

// Checks the reader on bytes[0, limit) against the scan of the same range;
// true when the reader gave an end.
bool expect_end_where_the_scan_ends(const char* bytes, std::size_t limit, const std::string& shown) {
    double value = -1.5;
    const char* const after = coefficient_value_and_end(bytes, bytes + limit, value);
    NumberBuffer number;
    NumberExtent extent;
    const int outcome = scan_coefficient_extent(bytes, limit, number, extent);
    const bool line_feed_first =
        std::memchr(bytes, '\n', outcome == number_found ? extent.begin : limit) != nullptr;
    if (after == nullptr) return false;
    EXPECT_EQ(outcome, number_found) << shown;
    EXPECT_FALSE(line_feed_first) << shown;
    if (outcome != number_found) return true;
    EXPECT_EQ(static_cast<std::size_t>(after - bytes), extent.end) << shown;
    EXPECT_EQ(extent.end, extent.uncut_end) << shown << ": a number read in one go is never cut";
    EXPECT_EQ(bits_of(value), bits_of(reference_coefficient_value(number)))
        << shown << ", buffer " << number.text;
    // The decimal form too, which the reference takes where the shortcut of the value hands over.
    DecimalForm decimal{};
    EXPECT_EQ(read_decimal_form_and_end(bytes, bytes + limit, decimal), after) << shown;
    const DecimalForm expected = read_decimal_form(number);
    EXPECT_EQ(decimal.significand, expected.significand) << shown;
    EXPECT_EQ(decimal.exponent, expected.exponent) << shown;
    EXPECT_EQ(decimal.negative, expected.negative) << shown;
    return true;
}

// The same bytes alone in a buffer that ends at the limit.
bool expect_the_same_at_a_buffer_end(const std::string& bytes, std::size_t limit, const std::string& shown) {
    const std::unique_ptr<char[]> alone(new char[limit == 0 ? 1 : limit]);
    std::memcpy(alone.get(), bytes.data(), limit);
    return expect_end_where_the_scan_ends(alone.get(), limit, shown + " at its buffer's end");
}

std::string random_blanks(std::mt19937_64& rng) {
    static const char* const blanks[] = {"", "", "", "", " ", "\t", "  \v\f\r ", "\n", " \r\n", "\r"};
    return blanks[rng() % (sizeof blanks / sizeof blanks[0])];
}

std::string random_ending(std::mt19937_64& rng) {
    static const char* const endings[] = {"\n", "\n", "\r\n", "\r\n", "", "\r", " \n", "x\n", ",2\n", "\0"};
    const std::size_t i = rng() % (sizeof endings / sizeof endings[0]);
    return i == 9 ? std::string(1, '\0') : endings[i];
}

std::string random_next_lines(std::mt19937_64& rng) {
    static const char* const next[] = {"",     "7",  "0.25\n-1e-3\r\n",
                                       "e5\n", ".5", "123456789012345678901234567890\n"};
    std::string lines = next[rng() % (sizeof next / sizeof next[0])];
    // Now and then enough for the reader to read straight, without a look at the limit.
    if (rng() % 2 == 0) lines += std::string(64, '\n');
    return lines;
}

class ValueAndEndStyle : public ::testing::TestWithParam<TextStyle> {};

TEST_P(ValueAndEndStyle, EndsWhereTheScanEndsAndGivesItsValue) {
    std::mt19937_64 rng(std::hash<std::string>{}(GetParam().name) % 100000 + 71);
    const long rounds = scaled_count(400000);
    long ended = 0;
    for (long i = 0; i < rounds; ++i) {
        const std::string bytes =
            random_blanks(rng) + GetParam().text(rng) + random_ending(rng) + random_next_lines(rng);
        const std::string shown = "\"" + bytes + "\"";
        ended += expect_end_where_the_scan_ends(bytes.data(), bytes.size(), shown);
        // Cut anywhere: at the number's end, inside it, before it.
        const std::size_t cut = rng() % (bytes.size() + 1);
        expect_the_same_at_a_buffer_end(bytes, cut, shown + " cut at " + std::to_string(cut));
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(ended, 0) << "the reader should end some numbers of every style";
}

INSTANTIATE_TEST_SUITE_P(EveryStyle, ValueAndEndStyle, ::testing::ValuesIn(text_styles),
                         [](const ::testing::TestParamInfo<TextStyle>& style) { return style.param.name; });

// The texts the coefficient files hold end in one go, also where their buffer
// ends right after their line end.
TEST(ValueAndEnd, TakesTheCommonStylesInOneGo) {
    std::mt19937_64 rng(5);
    for (const char* form : {"%.17g", "%.18e", "%.8f", "%g"}) {
        for (int i = 0; i < 10000; ++i) {
            const std::string bytes =
                testing::printed(form, std::uniform_real_distribution<double>(-1, 1)(rng)) + "\r\n";
            ASSERT_TRUE(expect_the_same_at_a_buffer_end(bytes, bytes.size(), bytes)) << form;
        }
    }
}

// One digit, a point and a fraction, the commonest shape, read from words at
// fixed places: every fraction length up to where that stops, 0 to 9 before
// the point, any count of zeros leading the fraction, with and without an
// exponent, and the next lines behind.
TEST(ValueAndEnd, OneDigitAndAPointOfEveryLength) {
    std::mt19937_64 rng(19);
    for (int length = 0; length <= 26; ++length) {
        for (int zeros = 0; zeros <= length; ++zeros) {
            for (const char* exponent : {"", "e-01", "E+300", "e7", "e-0000012", "e12345678"}) {
                const auto first = static_cast<int>(rng() % 10);
                const std::string digits =
                    std::to_string(first) + "." + std::string(static_cast<std::size_t>(zeros), '0') +
                    testing::random_digits(rng, static_cast<std::size_t>(length - zeros));
                const std::string bytes =
                    (rng() % 2 == 0 ? "-" : "") + digits + exponent + "\n" + std::string(40, '9');
                // Read in one go unless the digits overfill a word or the exponent is too long.
                const int significant = first == 0 ? length - zeros : 1 + length;
                const bool short_enough = significant <= 19 && std::string(exponent) != "e12345678";
                const bool ended = expect_end_where_the_scan_ends(bytes.data(), bytes.size(), bytes);
                if (short_enough && length <= 18) {
                    ASSERT_TRUE(ended) << bytes;
                }
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

// A line feed in the white space ends the piece before any number.
TEST(ValueAndEnd, NoEndPastALineFeed) {
    for (const std::string bytes : {"\n1.5\n", " \n 2\n", "\r\n3\n", "\t\v\n4"}) {
        double value = 0;
        EXPECT_EQ(coefficient_value_and_end(bytes.data(), bytes.data() + bytes.size(), value), nullptr)
            << bytes;
    }
    for (const std::string bytes : {"\r1.5\n", " \t\v\f 2\n"}) {
        double value = 0;
        const char* const after = coefficient_value_and_end(bytes.data(), bytes.data() + bytes.size(), value);
        ASSERT_NE(after, nullptr) << bytes;
        EXPECT_EQ(*after, '\n') << bytes;
    }
}

}  // namespace
}  // namespace tapsplit

namespace tapsplit {
namespace {

// A decimal form said to lie well inside the range has a value that is
// neither zero nor infinite and below 2^964, whatever its digits: every
// significand length from 1 to 19 digits, at the two ends of the exponents
// taken and at random between, each against the reference value; and a form
// one exponent beyond either end is not taken.
TEST(ValueAndEnd, FormsWellInsideTheRangeHaveSuchValues) {
    std::mt19937_64 rng(977);
    const long rounds = testing::scaled_count(200000);
    for (long i = 0; i < rounds; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 19);
        std::string significand(static_cast<std::size_t>(digits), '9');
        if (rng() % 2 == 0) {
            for (char& c : significand) c = static_cast<char>('0' + rng() % 10);
            significand[0] = static_cast<char>('1' + rng() % 9);
        } else if (rng() % 2 == 0) {
            significand = "1" + std::string(static_cast<std::size_t>(digits - 1), '0');
        }
        const int end = static_cast<int>(rng() % 3);
        const int form_exponent =
            end == 0   ? smallest_inner_exponent
            : end == 1 ? largest_inner_exponent
                       : smallest_inner_exponent +
                             static_cast<int>(rng() % (largest_inner_exponent - smallest_inner_exponent + 1));
        // The form's significand has 18 digits: a shorter one is padded, a
        // 19th digit dropped.
        const int written_exponent = form_exponent + max_significant_digits - digits;
        const std::string text =
            (rng() % 2 == 0 ? "-" : "") + significand + "e" + std::to_string(written_exponent) + "\n";
        DecimalForm decimal{};
        ASSERT_NE(read_decimal_form_and_end(text.data(), text.data() + text.size(), decimal), nullptr)
            << text;
        ASSERT_EQ(decimal.exponent, form_exponent) << text;
        ASSERT_TRUE(lies_well_inside_the_range(decimal)) << text;
        NumberBuffer number;
        ASSERT_EQ(scan_coefficient_within(text.data(), text.size(), number), number_found) << text;
        const double value = reference_coefficient_value(number);
        ASSERT_TRUE(std::isfinite(value)) << text;
        ASSERT_NE(value, 0) << text;
        ASSERT_LT(std::fabs(value), std::ldexp(1.0, 964)) << text;
    }
    for (const char* text : {"1e290\n", "9.99999999999999999e-301\n", "0e0\n", "-0.0\n"}) {
        DecimalForm decimal{};
        ASSERT_NE(read_decimal_form_and_end(text, text + std::strlen(text), decimal), nullptr) << text;
        EXPECT_FALSE(lies_well_inside_the_range(decimal)) << text;
    }
}

}  // namespace
}  // namespace tapsplit
