// The word-wide digit helpers against one digit at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "numtext/digit_chunks.hpp"
#include "test_support.hpp"

namespace tapsplit {
namespace {

using testing::scaled_count;

std::string eight_digits_one_by_one(std::uint32_t n) {
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i, n /= 10) text[static_cast<std::size_t>(i)] = static_cast<char>('0' + n % 10);
    return text;
}

std::string eight_digits_by_word(std::uint32_t n) {
    char text[8];
    store_eight(text, eight_digit_characters(n));
    return std::string(text, sizeof text);
}

// Every value below 10^8 natively (a stride through them where the run is
// scaled down), so that each lane's quotient is checked at every remainder.
TEST(EightDigitCharacters, EveryValueBelowTenToTheEight) {
    constexpr std::uint32_t count = 100000000;
    const auto stride = static_cast<std::uint32_t>(count / static_cast<std::uint32_t>(scaled_count(count)));
    for (std::uint32_t n = 0; n < count; n += stride) {
        ASSERT_EQ(eight_digits_by_word(n), eight_digits_one_by_one(n)) << n;
    }
    const std::uint32_t edges[] = {0, 9, 99, 100, 9999, 10000, 10099, 99990000, 99999999, 12345678};
    for (const std::uint32_t n : edges) ASSERT_EQ(eight_digits_by_word(n), eight_digits_one_by_one(n)) << n;
    EXPECT_EQ(eight_digits_by_word(1020304), "01020304");
}

TEST(EightDigitCharacters, StoredFirstCharacterFirst) {
    char text[8];
    store_eight(text, load_eight("abcdefgh"));
    EXPECT_EQ(std::string(text, sizeof text), "abcdefgh");
}

}  // namespace
}  // namespace tapsplit
