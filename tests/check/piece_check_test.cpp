// The value check_piece gives a piece of one plain number, and
// check_plain_line a line of one, against the converter's reader of the
// piece alone, on seeded random numbers of every
// plain shape left in a line buffer that still holds an earlier, longer line:
// the quicker reader looks past the number, and what it finds there must
// never change the value.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <tapsplit/numtext.hpp>
#include "check/piece_check.hpp"
#include "check/report.hpp"

namespace tapsplit::testing {
namespace {

using check::Piece;
using check::Report;

std::string digits(std::mt19937_64& rng, int most) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, static_cast<std::size_t>(most))(rng), '0');
    for (char& c : text) c = static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(rng));
    return text;
}

std::string random_number(std::mt19937_64& rng) {
    static constexpr const char* signs[] = {"", "", "-", "+"};
    std::string number = signs[std::uniform_int_distribution<int>(0, 3)(rng)];
    const std::string whole = digits(rng, 3);
    const std::string fraction = digits(rng, 22);
    number += whole;
    if (whole.empty() || std::uniform_int_distribution<int>(0, 1)(rng) == 0) number += "." + fraction;
    if (whole.empty() && fraction.empty()) number += "5";
    if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
        number += std::uniform_int_distribution<int>(0, 1)(rng) == 0 ? "e" : "E-";
        number += digits(rng, 3) + "1";
    }
    return number;
}

TEST(PieceCheck, PlainValueIsTheReadersWhateverTheBufferHolds) {
    std::mt19937_64 rng(20261224);
    Report silent(nullptr, Report::Mode::silent);
    static constexpr const char stale[] = "0123456789.eE+- \n";
    for (int round = 0; round < 20000; ++round) {
        Piece piece;
        for (char& c : piece.line.text)
            c = stale[std::uniform_int_distribution<std::size_t>(0, sizeof stale - 2)(rng)];
        const std::string number = random_number(rng);
        const int ending = std::uniform_int_distribution<int>(0, 2)(rng);
        const std::string line = number + (ending == 0 ? "\n" : ending == 1 ? " \t\n" : "");
        std::memcpy(piece.line.text, line.data(), line.size());
        // A piece that ends the data need not have its zero byte.
        if (ending != 2 || std::uniform_int_distribution<int>(0, 1)(rng) == 0)
            piece.line.text[line.size()] = '\0';
        piece.length = piece.text_length = line.size();
        piece.line_number = 1;
        piece.column = 1;
        piece.ends_line = ending != 2;
        double expected = 0;
        ASSERT_TRUE(coefficient_value_within(line.data(), line.size(), expected)) << line;
        const check::PieceFindings found = check::check_piece(piece, false, "f", silent);
        ASSERT_TRUE(found.found) << line;
        // Bit for bit: a zero's sign too.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(found.value), std::bit_cast<std::uint64_t>(expected))
            << line << ": " << found.value << " != " << expected;
        // As the copy's check reads a line of one plain number: its value
        // when asked for, and without it only for a number well inside the
        // range.
        if (ending != 0 || number.size() - (number[0] == '+' ? 1U : 0U) > NumberBuffer::capacity) continue;
        for (const bool value_needed : {false, true}) {
            const check::PlainNumber plain = check::check_plain_line({piece.line.text, number.size()},
                                                                     piece.line.text + sizeof piece.line.text,
                                                                     value_needed, 1, "f", silent);
            ASSERT_TRUE(plain.valued || (!value_needed && plain.well_inside)) << line;
            if (plain.valued) {
                ASSERT_EQ(std::bit_cast<std::uint64_t>(plain.value), std::bit_cast<std::uint64_t>(expected))
                    << line << ": " << plain.value << " != " << expected;
            }
            if (plain.well_inside) {
                ASSERT_TRUE(expected != 0 && std::fabs(expected) < std::ldexp(1.0, 964)) << line;
            }
        }
    }
}

}  // namespace
}  // namespace tapsplit::testing
