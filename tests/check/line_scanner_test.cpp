// The repair's line scanner, fed the same text three ways: all at once, one
// character at a time, and as the reading layer hands it over (pieces of at
// most 255 characters; a line of one plain number given through
// take_bare_line(), each CR LF that ends a piece through take_crlf()).
// Every way must tell its sink the same numbers and the same facts of every
// line, on seeded random lines of numbers, text, every separator, brackets,
// comments, commas either way, lone CRs, CRs before a line feed and lines
// longer than a piece.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "check/line_scanner.hpp"

namespace tapsplit::testing {
namespace {

using check::CommaRole;
using check::LineEnd;
using check::LineFacts;
using check::LineScanner;
using check::LineSink;
using check::NumberField;

// Everything a sink is told, written out as text, so that two feeds compare
// as two strings and a difference shows where it is.
class Recorder final : public LineSink {
public:
    void number(const NumberField& field, std::uint64_t line, std::uint64_t index) override {
        char room[NumberField::text_capacity];
        out += "n " + std::to_string(line) + ' ' + std::to_string(index) + ' ' +
               std::string(field.repaired_text(room)) + ' ' + std::to_string(field.has_decimal_comma()) +
               std::to_string(field.has_d_exponent()) + std::to_string(field.has_point()) +
               std::to_string(field.too_long()) + std::to_string(field.has_digits_around_comma()) + '\n';
    }
    void line_ended(const LineFacts& f) override {
        out += "l " + std::to_string(f.line) + ' ' + std::to_string(static_cast<int>(f.kind)) + ' ' +
               std::to_string(static_cast<int>(f.end)) + ' ' + std::to_string(f.numbers) + ' ' +
               std::to_string(f.brackets) + std::to_string(f.empty_field) + ' ' +
               std::to_string(f.text_fields) + ' ' + std::to_string(f.begins_with_number) +
               std::to_string(static_cast<int>(f.text_kind)) + ' ' + std::string(f.text, f.text_length) +
               '|' + std::to_string(f.comma) + std::to_string(f.loose_comma) + std::to_string(f.point) + ' ' +
               std::to_string(f.commas) + ' ' + std::to_string(f.runs) + ' ' +
               std::to_string(f.decimal_commas) + ' ' + std::to_string(f.d_exponents) + ' ' +
               std::to_string(f.long_numbers) + ' ' + std::to_string(f.others) + ' ' +
               std::to_string(f.first_value()) + '\n';
    }

    std::string out;
};

std::string all_at_once(std::string_view text, CommaRole role) {
    Recorder recorder;
    LineScanner scanner(role, recorder);
    scanner.take(text.data(), text.size());
    scanner.finish();
    return recorder.out;
}

std::string one_by_one(std::string_view text, CommaRole role) {
    Recorder recorder;
    LineScanner scanner(role, recorder);
    for (const char c : text) scanner.take(&c, 1);
    scanner.finish();
    return recorder.out;
}

// As the survey reads a source: a piece ends after a line feed or after 255
// characters; a CR LF that ends a piece is its line feed.
std::string as_pieces(std::string_view text, CommaRole role) {
    Recorder recorder;
    LineScanner scanner(role, recorder);
    while (!text.empty()) {
        std::size_t length = 0;
        while (length < text.size() && length < 255 && text[length] != '\n') ++length;
        const bool feed = length < text.size() && text[length] == '\n';
        const bool crlf = feed && length > 0 && text[length - 1] == '\r';
        if (feed) {
            // A line of one plain number whole, any other the long way.
            const std::size_t before_end = crlf ? length - 1 : length;
            if (!scanner.take_bare_line(text.data(), before_end, crlf ? LineEnd::crlf : LineEnd::lf)) {
                scanner.take(text.data(), before_end);
                if (crlf) {
                    scanner.take_crlf();
                } else {
                    scanner.take("\n", 1);
                }
            }
            ++length;
        } else {
            scanner.take(text.data(), length);
        }
        text.remove_prefix(length);
    }
    scanner.finish();
    return recorder.out;
}

std::string random_text(std::mt19937_64& rng) {
    static constexpr std::string_view pieces[] = {"0.5",
                                                  "\n-2.5e+3\n",
                                                  "\n1,75\r\n",
                                                  "\n+12\n",
                                                  "\n7\n",
                                                  "-1.25e-3",
                                                  "1,5",
                                                  "3D+2",
                                                  "12345678901234567890",
                                                  "nan",
                                                  "inf",
                                                  "...",
                                                  "array(",
                                                  "[",
                                                  "]",
                                                  "(",
                                                  ")",
                                                  " ",
                                                  "\t",
                                                  ";",
                                                  ",",
                                                  ",,",
                                                  "\r",
                                                  "\r\n",
                                                  "\n",
                                                  "\r \r\n",
                                                  "#x",
                                                  "%y",
                                                  "1e",
                                                  "+.",
                                                  "abc",
                                                  "\v\f",
                                                  "0",
                                                  "7,25",
                                                  "1.0,",
                                                  "\r\r",
                                                  "  \r\n",
                                                  "1d5",
                                                  ".5",
                                                  "5.",
                                                  "-"};
    std::string text;
    const auto count = std::uniform_int_distribution<int>(0, 60)(rng);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int i = 0; i < count; ++i) {
        // Now and then a line longer than a piece, or a number longer than
        // the converter stores.
        if (std::uniform_int_distribution<int>(0, 40)(rng) == 0) {
            text += std::string(std::uniform_int_distribution<std::size_t>(60, 300)(rng), '7');
            continue;
        }
        text += pieces[pick(rng)];
    }
    return text;
}

TEST(LineScanner, EveryFeedTellsTheSame) {
    std::mt19937_64 rng(20261224);
    for (int round = 0; round < 4000; ++round) {
        const std::string text = random_text(rng);
        for (const CommaRole role : {CommaRole::separator, CommaRole::decimal_mark}) {
            const std::string expected = one_by_one(text, role);
            ASSERT_EQ(all_at_once(text, role), expected) << ::testing::PrintToString(text);
            ASSERT_EQ(as_pieces(text, role), expected) << ::testing::PrintToString(text);
        }
    }
}

}  // namespace
}  // namespace tapsplit::testing
