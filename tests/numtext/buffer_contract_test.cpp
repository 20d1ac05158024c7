// What the library reads of a caller's bytes. A zero-ended text is read up to
// its zero byte and no further; a text given with a length is read only inside
// [text, text + length), whatever zero bytes it holds; a length that would run
// past the end of the address space leaves the text ending at its zero byte.
// Every buffer here is a heap block of exactly the size the call may read, so
// that the address sanitizer reports a byte read outside it, at either end:
// each text is also cut at every length, which puts the word reads of the
// fast paths against both ends of the block.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include <tapsplit/numtext.hpp>
#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::bits_of;

// `bytes` copied into a heap block of exactly their size.
class ExactBlock {
public:
    explicit ExactBlock(const std::string& bytes) : size_(bytes.size()), bytes_(new char[bytes.size()]) {
        std::memcpy(bytes_.get(), bytes.data(), size_);
    }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }

private:
    std::size_t size_;
    std::unique_ptr<char[]> bytes_;
};

// The text up to its first zero byte, and that byte.
std::string zero_ended(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')) + '\0'; }

// What the zero-ended scan makes of the text up to its first zero byte, on a
// block that ends with that zero byte.
struct Expected {
    int outcome;
    std::string stored;
    double value;  // when a number is found
};

Expected zero_ended_reading(const std::string& bytes) {
    const ExactBlock block(zero_ended(bytes));
    NumberBuffer number;
    const int outcome = scan_coefficient(block.data(), number);
    if (outcome != number_found) return {outcome, "", 0};
    return {outcome, number.text, coefficient_value(number)};
}

// Every function that takes a length, on `text` and `length`, against what
// the zero-ended scan found.
void expect_reading(const char* text, std::size_t length, const Expected& expected,
                    const std::string& shown) {
    NumberBuffer within;
    ASSERT_EQ(scan_coefficient_within(text, length, within), expected.outcome) << shown;
    NumberBuffer measured;
    NumberExtent extent;
    ASSERT_EQ(scan_coefficient_extent(text, length, measured, extent), expected.outcome) << shown;
    ASSERT_EQ(holds_coefficient(text, length), expected.outcome == number_found) << shown;
    double value = -1.25;
    ASSERT_EQ(coefficient_value_within(text, length, value), expected.outcome == number_found) << shown;
    if (expected.outcome != number_found) return;
    EXPECT_EQ(within.text, expected.stored) << shown;
    EXPECT_EQ(measured.text, expected.stored) << shown;
    EXPECT_EQ(bits_of(value), bits_of(expected.value)) << shown;
    EXPECT_LE(extent.begin, extent.end) << shown;
    EXPECT_LE(extent.end, extent.uncut_end) << shown;
}

const std::string zero_byte(1, '\0');

// Short and long numbers, numbers of exactly a word and of more, leading
// zeros, long exponents, numbers the 64-character cut shortens, texts without
// a number, and zero bytes inside a number, before it and after it.
const std::string texts[] = {
    "1.5\n",
    "7",
    "-0.609022487516305",
    "12345678",
    "123456789",
    "1234567890123456789",
    "0.00000000012345678901",
    "00000000.00000000",
    "  \t\v\f\r-2.5E-3",
    "+.5e+300",
    "1e1234567",
    "1.0e-0000000000005",
    std::string(70, '9'),
    "1." + std::string(62, '0') + "e-5",
    "abc",
    "-",
    "+.",
    "   ",
    "",
    "1" + zero_byte + "5",
    "12345678" + zero_byte + "9",
    "1.5e" + zero_byte + "3",
    zero_byte + "1.5",
    "  " + zero_byte + " 7",
    "0.25" + zero_byte,
    "-12345678901234567" + zero_byte + "8901234",
};

TEST(BufferContract, LengthBoundedReadsStayInsideTheExactBlock) {
    for (const std::string& text : texts) {
        for (std::size_t length = 0; length <= text.size(); ++length) {
            const std::string piece = text.substr(0, length);
            const ExactBlock block(piece);
            const std::string shown = "\"" + piece + "\" (" + std::to_string(length) + " bytes)";
            ASSERT_NO_FATAL_FAILURE(
                expect_reading(block.data(), block.size(), zero_ended_reading(piece), shown));
        }
    }
}

TEST(BufferContract, ZeroEndedScanStopsAtTheZeroByte) {
    for (const std::string& text : texts) {
        // The block ends with the text's first zero byte.
        const ExactBlock block(zero_ended(text));
        NumberBuffer number;
        const int outcome = scan_coefficient(block.data(), number);
        NumberBuffer in_string;
        EXPECT_EQ(outcome, scan_coefficient(text.c_str(), in_string)) << text;
        if (outcome == number_found) {
            EXPECT_STREQ(number.text, in_string.text) << text;
        }
    }
}

TEST(BufferContract, ValueAndTextUseOnlyTheirOwnBuffers) {
    for (const std::string& text : texts) {
        NumberBuffer scanned;
        if (scan_coefficient(text.c_str(), scanned) != number_found) continue;
        const auto number = std::make_unique<NumberBuffer>(scanned);
        const double value = coefficient_value(*number);
        EXPECT_EQ(bits_of(value), bits_of(testing::value_of_text(text))) << text;
    }
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -0.609022487516305,
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double value : values) {
        // 16 characters, one more for a minus sign: no terminator is written.
        const std::size_t size = 16 + ((bits_of(value) >> 63) != 0 && value != 0 ? 1 : 0);
        const std::unique_ptr<char[]> out(new char[size]);
        EXPECT_EQ(format_coefficient(value, out.get()), size) << testing::formatted(value);
    }
}

// Lengths from the smallest that would take the end past the last address up
// to the largest there is: the text then ends at its zero byte, and the block
// holds exactly the text and that byte.
TEST(BufferContract, LengthBeyondTheAddressSpaceReadsTheTextToItsZeroByte) {
    for (const std::string& text : texts) {
        const ExactBlock block(zero_ended(text));
        const std::uintptr_t room =
            std::numeric_limits<std::uintptr_t>::max() - std::bit_cast<std::uintptr_t>(block.data());
        const Expected expected = zero_ended_reading(text);
        const std::string shown_text = text.substr(0, text.find('\0'));
        for (const std::size_t length :
             {static_cast<std::size_t>(room) + 1, static_cast<std::size_t>(room) + 2,
              std::numeric_limits<std::size_t>::max() - 1, std::numeric_limits<std::size_t>::max()}) {
            const std::string shown = "\"" + shown_text + "\" with length " + std::to_string(length);
            ASSERT_NO_FATAL_FAILURE(expect_reading(block.data(), length, expected, shown));
            NumberBuffer number;
            NumberExtent wrapped;
            NumberExtent bounded;
            scan_coefficient_extent(block.data(), length, number, wrapped);
            if (expected.outcome != number_found) continue;
            scan_coefficient_extent(block.data(), block.size() - 1, number, bounded);
            EXPECT_EQ(wrapped.begin, bounded.begin) << shown;
            EXPECT_EQ(wrapped.end, bounded.end) << shown;
            EXPECT_EQ(wrapped.uncut_end, bounded.uncut_end) << shown;
        }
    }
}

}  // namespace
}  // namespace tapsplit
