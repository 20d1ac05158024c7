// The scan of a piece where it lies in the read buffer, bounded by the piece's
// length, against the scan of its zero-ended copy.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "numtext/numtext.hpp"

namespace tapsplit {
namespace {

// A piece scanned where it lies, with the next piece's text right behind it,
// must give exactly what the zero-ended copy of its characters gives: the
// outcome, the stored number, and holds_coefficient() for the outcome.
void expect_bounded_scan_agrees(const std::string& text, std::size_t length) {
    const std::string copy = text.substr(0, length);
    NumberBuffer from_copy;
    NumberBuffer in_place;
    const int expected = scan_coefficient(copy.c_str(), from_copy);
    const int outcome = scan_coefficient_within(text.data(), length, in_place);
    ASSERT_EQ(outcome, expected) << '"' << text << "\" cut at " << length;
    ASSERT_EQ(holds_coefficient(text.data(), length), expected == number_found)
        << '"' << text << "\" cut at " << length;
    if (expected == number_found) {
        ASSERT_STREQ(in_place.text, from_copy.text) << '"' << text << "\" cut at " << length;
    }
}

TEST(ScanCoefficientWithin, AgreesWithTheCopyWhereverThePieceEnds) {
    // Texts whose next characters would change the outcome if they were read.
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
        "1\0"
        "2",
        std::string("\0") + "5",
    };
    for (const std::string& text : texts) {
        for (std::size_t length = 0; length <= text.size(); ++length)
            expect_bounded_scan_agrees(text, length);
    }
}

TEST(ScanCoefficientWithin, AgreesWithTheCopyOnSeededRandomPieces) {
    // Characters that matter to the syntax, and a few that end it.
    const std::string alphabet = std::string(" \t\n\r\v\f0123456789.+-eE.x,") + '\0';
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> size(0, 80);
    for (int round = 0; round < 100000; ++round) {
        std::string text(size(random), ' ');
        for (char& c : text) c = alphabet[pick(random)];
        std::uniform_int_distribution<std::size_t> cut(0, text.size());
        expect_bounded_scan_agrees(text, cut(random));
    }
}

}  // namespace
}  // namespace tapsplit
