// Pieces handed out where they lie against the reading rules carried out here
// from the bytes, independently: seeded random files of many buffers, with
// CR LF, lone CRs, CR CR LF, zero bytes, lines around the 255-character cut,
// pieces across the read buffer's edges and a Ctrl-Z, read by next_piece(), by
// read_piece() and by both in turn. And the values the writing passes read,
// each piece's end found from its number where a line end follows it, against
// the scan and the value of each piece by the rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <tapsplit/numtext.hpp>
#include "core/byte_source.hpp"
#include "core/piece_values.hpp"
#include "core/text_input.hpp"
#include "file_holding.hpp"
#include "numtext/reference.hpp"
#include "numtext/test_support.hpp"

namespace tapsplit {
namespace {

using testing::file_holding;
using testing::scaled_count;

constexpr char ctrl_z = '\x1A';

// Every piece's characters, zero bytes included, by the reading rules: the data
// ends at the first Ctrl-Z, a CR directly before a line feed is dropped, and a
// piece runs to its line feed or to 255 characters.
// With `byte_ends`, also where each piece ends among the bytes.
std::vector<std::string> pieces_by_the_rules(const std::string& bytes, std::size_t& data_bytes,
                                             std::vector<std::size_t>* byte_ends = nullptr) {
    data_bytes = bytes.find(ctrl_z);
    if (data_bytes == std::string::npos) data_bytes = bytes.size();
    std::string characters;
    std::vector<std::size_t> after_character;  // the byte after each character
    for (std::size_t i = 0; i < data_bytes; ++i) {
        if (bytes[i] == '\r' && i + 1 < data_bytes && bytes[i + 1] == '\n') continue;
        characters += bytes[i];
        after_character.push_back(i + 1);
    }
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < characters.size();) {
        std::size_t end = start;
        while (end < characters.size() && end - start < max_piece_characters) {
            if (characters[end++] == '\n') break;
        }
        pieces.push_back(characters.substr(start, end - start));
        if (byte_ends != nullptr) byte_ends->push_back(after_character[end - 1]);
        start = end;
    }
    return pieces;
}

// One line of a kind that puts a piece's end, or a CR, where the reading
// rules have an edge.
std::string random_line(std::mt19937_64& random) {
    static const char* const ends[] = {"\n", "\r\n", "\r\r\n", "\r", ""};
    std::string line;
    switch (random() % 6) {
        case 0:
            // Around the cut: 250 to 260 characters before the end.
            line.assign(250 + random() % 11, '7');
            break;
        case 1:
            // Longer than a piece, up to three.
            line.assign(256 + random() % 520, ' ');
            break;
        case 2:
            line = "0\r1\r-2.5e-3";  // lone CRs are ordinary characters
            break;
        case 3:
            line = std::string(1, '\0') + "x";
            break;
        default:
            line = std::to_string(random() % 100000) + "." + std::to_string(random() % 1000);
            break;
    }
    // A CR may stand where the cut falls: the 255th character.
    if (line.size() >= 255 && random() % 3 == 0) line[254] = '\r';
    return line + ends[random() % (random() % 8 == 0 ? 5 : 3)];
}

std::string random_file(std::mt19937_64& random) {
    std::string bytes;
    const std::size_t size = 1 + random() % (3 * read_buffer_bytes);
    while (bytes.size() < size) bytes += random_line(random);
    if (random() % 4 == 0) bytes.insert(random() % bytes.size(), 1, ctrl_z);
    return bytes;
}

enum class Way { in_place, copied, in_turn };

std::vector<std::string> pieces_read(TextInput& input, Way way, std::mt19937_64& random) {
    std::vector<std::string> pieces;
    LineBuffer line;
    PieceText piece;
    for (;;) {
        const bool copy = way == Way::copied || (way == Way::in_turn && random() % 2 == 0);
        if (copy) {
            if (!input.read_piece(line)) break;
            // The copy's text ends at its zero byte; its length is that of the rule's piece.
            pieces.emplace_back(line.text);
        } else {
            if (!input.next_piece(line, piece)) break;
            pieces.emplace_back(piece.text, piece.length);
        }
    }
    return pieces;
}

// The rules' pieces as the copy shows them, up to the first zero byte.
std::string zero_ended_text(const std::string& piece) { return piece.substr(0, piece.find('\0')); }

TEST(PiecesInPlace, AgreeWithTheReadingRulesOnSeededFiles) {
    std::mt19937_64 random(255);
    const long files = scaled_count(120);
    for (long n = 0; n < files; ++n) {
        const std::string bytes = random_file(random);
        std::size_t data_bytes = 0;
        const std::vector<std::string> expected = pieces_by_the_rules(bytes, data_bytes);
        std::FILE* file = file_holding(bytes);
        ASSERT_NE(file, nullptr);
        TextInput input(file);
        for (const Way way : {Way::in_place, Way::copied, Way::in_turn, Way::in_place}) {
            const std::vector<std::string> got = pieces_read(input, way, random);
            ASSERT_EQ(got.size(), expected.size()) << "file " << n << ", way " << static_cast<int>(way);
            for (std::size_t k = 0; k < got.size(); ++k) {
                // A copied piece is seen up to its zero byte; one in place whole.
                const std::string& e = expected[k];
                const bool whole = got[k].size() == e.size();
                ASSERT_TRUE(whole ? got[k] == e : got[k] == zero_ended_text(e))
                    << "file " << n << ", way " << static_cast<int>(way) << ", piece " << k;
            }
            EXPECT_EQ(input.bytes_read(), data_bytes) << "file " << n;
            EXPECT_EQ(input.ended_at_ctrl_z(), data_bytes < bytes.size()) << "file " << n;
            ASSERT_TRUE(input.rewind());
        }
        std::fclose(file);
    }
}

TEST(PiecesInPlace, AgreeWithTheReadingRulesFromMemory) {
    std::mt19937_64 random(256);
    const long files = scaled_count(40);
    for (long n = 0; n < files; ++n) {
        const std::string bytes = random_file(random);
        std::size_t data_bytes = 0;
        const std::vector<std::string> expected = pieces_by_the_rules(bytes, data_bytes);
        // Some read a few bytes at a time, as from a pipe: each read fills a buffer of its own.
        const std::size_t per_read = n % 2 == 0 ? 0 : 1 + random() % 300;
        MemoryBytes memory{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, per_read};
        TextInput input(ByteSource::of_memory(memory));
        EXPECT_EQ(pieces_read(input, Way::in_place, random), expected)
            << "file " << n << ", " << per_read << " a read";
        // The CRs dropped in place are dropped in the read buffer only.
        ASSERT_TRUE(input.rewind());
        EXPECT_EQ(pieces_read(input, Way::in_place, random), expected) << "file " << n << ", again";
    }
}

// Every piece of a file of CR LF lines of one length, for each length that puts
// a piece's end on a different offset of the read buffer, and so some CR LF
// pairs across its edge.
TEST(PiecesInPlace, CrLfLinesOfEveryLengthAcrossTheBufferEdge) {
    for (std::size_t length = 0; length <= 257; ++length) {
        std::string bytes;
        const std::string text(length, '5');
        while (bytes.size() < read_buffer_bytes + 600) bytes += text + "\r\n";
        std::size_t data_bytes = 0;
        const std::vector<std::string> expected = pieces_by_the_rules(bytes, data_bytes);
        std::FILE* file = file_holding(bytes);
        TextInput input(file);
        std::mt19937_64 unused(0);
        ASSERT_EQ(pieces_read(input, Way::in_place, unused), expected) << "length " << length;
        std::fclose(file);
    }
}

// Lines as coefficient files hold them, and lines around the edges of the
// reading rules: numbers with CR LF, a lone CR or text after them, blank and
// numberless lines, numbers at the end of a 255-character piece or cut by it.
std::string random_number_line(std::mt19937_64& random) {
    static const char* const numbers[] = {"-0.73127151177519756",
                                          "2.458033897794038580e-01",
                                          "0.91206854",
                                          "-1e-05",
                                          "7",
                                          "+.5E+3",
                                          "1e",
                                          "0x1A",
                                          "12345678901234567890123.5"};
    static const char* const ends[] = {"\n",  "\r\n",  "\r\n",  "\r\r\n", "\r",
                                       " \n", "abc\n", ",\r\n", "",       "\0\n"};
    std::string line;
    const auto kind = random() % 10;
    if (kind == 0) line.assign(200 + random() % 60, ' ');  // the number near or past the cut
    if (kind == 1) line.push_back('\r');  // a lone CR before the number
    line.append(numbers[random() % (sizeof numbers / sizeof numbers[0])]);
    const std::size_t end = random() % (sizeof ends / sizeof ends[0]);
    if (end == 9) {
        line.push_back('\0');
        line.push_back('\n');
    } else {
        line.append(ends[end]);
    }
    return line;
}

// The value of a piece by the rules, as the scan and the value give it.
bool value_by_the_rules(const std::string& piece, double& value) {
    NumberBuffer number;
    if (scan_coefficient_within(piece.data(), piece.size(), number) != number_found) return false;
    value = reference_coefficient_value(number);
    return true;
}

TEST(PieceValues, EachPieceEndsWhereTheRulesEndItAndHasItsValue) {
    std::mt19937_64 random(1802);
    const long files = scaled_count(150);
    for (long n = 0; n < files; ++n) {
        std::string bytes;
        const std::size_t size = 1 + random() % (2 * read_buffer_bytes);
        while (bytes.size() < size) bytes += random_number_line(random);
        if (random() % 4 == 0) bytes.insert(random() % bytes.size(), 1, ctrl_z);
        std::size_t data_bytes = 0;
        std::vector<std::size_t> byte_ends;
        const std::vector<std::string> expected = pieces_by_the_rules(bytes, data_bytes, &byte_ends);
        std::FILE* file = file_holding(bytes);
        ASSERT_NE(file, nullptr);
        TextInput input(file);
        LineBuffer line;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            double value = -2.5;
            const bool holds = value_by_the_rules(expected[k], value);
            // Now and then a piece is passed over, as a pass does with the pieces it does not write.
            if (random() % 4 == 0) {
                ASSERT_EQ(pass_over_piece(input, line), holds) << "file " << n << ", piece " << k;
            } else {
                double read = -1.5;
                ASSERT_EQ(read_piece_value(input, line, read), holds) << "file " << n << ", piece " << k;
                if (holds) {
                    ASSERT_EQ(testing::bits_of(read), testing::bits_of(value))
                        << "file " << n << ", piece " << k;
                }
            }
            ASSERT_EQ(input.bytes_read(), byte_ends[k]) << "file " << n << ", piece " << k;
        }
        double unused = 0;
        EXPECT_FALSE(read_piece_value(input, line, unused)) << "file " << n;
        EXPECT_EQ(input.bytes_read(), data_bytes) << "file " << n;
        std::fclose(file);
    }
}

}  // namespace
}  // namespace tapsplit
