// The reading rules, in-process, on bytes written to a temporary file.
#include "core/text_input.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <tapsplit/numtext.hpp>
#include "example_files.hpp"
#include "file_holding.hpp"

namespace tapsplit {
namespace {

using testing::file_holding;

using namespace std::string_literals;

// Every piece's text, up to its zero byte, and its length in characters.
std::vector<std::string> pieces_of(TextInput& input) {
    std::vector<std::string> pieces;
    LineBuffer line;
    while (input.read_piece(line)) pieces.emplace_back(line.text);
    return pieces;
}

// The same, each piece taken where it lies when it can be.
std::vector<std::string> pieces_in_place(TextInput& input) {
    std::vector<std::string> pieces;
    LineBuffer line;
    PieceText piece;
    while (input.next_piece(line, piece)) pieces.emplace_back(zero_ended(piece, line));
    return pieces;
}

// Every piece's characters as next_piece() hands them out, zero bytes and all.
std::vector<std::string> whole_pieces_in_place(TextInput& input) {
    std::vector<std::string> pieces;
    LineBuffer line;
    PieceText piece;
    while (input.next_piece(line, piece)) pieces.emplace_back(piece.text, piece.length);
    return pieces;
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> pieces;
};

std::vector<Case> reading_rule_cases() {
    const std::string long_line(300, '7');
    return {
        {"empty", "", {}},
        {"an empty first line", "\n1\n", {"\n", "1\n"}},
        {"an empty first line with CR LF", "\r\n1\r\n", {"\n", "1\n"}},
        {"LF and CR LF read alike", "1\r\n2\n", {"1\n", "2\n"}},
        {"last line without a line end", "1\n2", {"1\n", "2"}},
        {"lone CR is ordinary", "1\r2\r\n", {"1\r2\n"}},
        {"CR as the last byte", "1\r", {"1\r"}},
        {"CR before Ctrl-Z is the last byte", "1\r\032\n", {"1\r"}},
        {"CR CR LF", "1\r\r\n", {"1\r\n"}},
        {"Ctrl-Z ends the data", "1\n2\0323\n", {"1\n", "2"}},
        {"Ctrl-Z first", "\0321\n", {}},
        {"long line in pieces of 255",
         long_line + "\n",
         {long_line.substr(0, 255), long_line.substr(255) + "\n"}},
        {"CR LF counts as one of the 255",
         std::string(254, 'a') + "\r\nb",
         {std::string(254, 'a') + "\n", "b"}},
        {"CR LF straight after 255 characters",
         std::string(255, 'a') + "\r\nb",
         {std::string(255, 'a'), "\n", "b"}},
        {"zero byte ends the text", "a\0b\n"s, {"a"}},
        {"zero byte in the second piece", "1\nx\0yz\n3\n"s, {"1\n", "x", "3\n"}},
    };
}

TEST(TextInput, ReadingRules) {
    for (const Case& c : reading_rule_cases()) {
        std::FILE* file = file_holding(c.bytes);
        TextInput input(file);
        EXPECT_EQ(pieces_of(input), c.pieces) << c.name;
        std::fclose(file);
    }
}

TEST(TextInput, ReadingRulesInPlace) {
    for (const Case& c : reading_rule_cases()) {
        std::FILE* file = file_holding(c.bytes);
        TextInput input(file);
        EXPECT_EQ(pieces_in_place(input), c.pieces) << c.name;
        std::fclose(file);
    }
}

// Bytes in memory, read as a front end reads them, follow the same rules, and
// a rewind starts them again from the first byte.
TEST(TextInput, ReadingRulesFromMemory) {
    for (const Case& c : reading_rule_cases()) {
        MemoryBytes bytes{reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()};
        TextInput input(ByteSource::of_memory(bytes));
        EXPECT_EQ(pieces_in_place(input), c.pieces) << c.name;
        ASSERT_TRUE(input.rewind()) << c.name;
        EXPECT_EQ(pieces_of(input), c.pieces) << c.name << ", after the rewind";
    }
}

TEST(TextInput, PieceInPlaceEndsWhereThePieceEnds) {
    // Scanned where it lies, a piece must not reach into the text behind it:
    // a blank piece into the next line's number, a piece cut at 255
    // characters into the next piece's digits.
    struct Piece {
        std::string characters;
        int outcome;
        std::string number;
    };
    const std::string bytes =
        "   \n5\n"s + std::string(250, ' ') + "12345678\n" + std::string(255, ' ') + "7\n";
    const Piece expected[] = {
        {"   \n", blank_text, ""},
        {"5\n", number_found, "5"},
        {std::string(250, ' ') + "12345", number_found, "12345"},
        {"678\n", number_found, "678"},
        {std::string(255, ' '), blank_text, ""},
        {"7\n", number_found, "7"},
    };
    std::FILE* file = file_holding(bytes);
    TextInput input(file);
    LineBuffer line;
    PieceText piece;
    for (const Piece& e : expected) {
        ASSERT_TRUE(input.next_piece(line, piece));
        EXPECT_NE(piece.text, line.text) << "read in place: " << e.characters;
        EXPECT_EQ(std::string(piece.text, piece.length), e.characters);
        NumberBuffer number;
        EXPECT_EQ(scan_coefficient_within(piece.text, piece.length, number), e.outcome) << e.characters;
        EXPECT_EQ(holds_coefficient(piece.text, piece.length), e.outcome == number_found) << e.characters;
        if (e.outcome == number_found) {
            EXPECT_STREQ(number.text, e.number.c_str());
        }
    }
    EXPECT_FALSE(input.next_piece(line, piece));
    std::fclose(file);
}

TEST(TextInput, PiecesEndingInCrLfAreReadInPlace) {
    // The CR is dropped where the piece lies: the line feed takes its place.
    std::FILE* file = file_holding("1\r\n2\r\r\n\r\n");
    TextInput input(file);
    LineBuffer line;
    PieceText piece;
    for (const std::string expected : {"1\n", "2\r\n", "\n"}) {
        ASSERT_TRUE(input.next_piece(line, piece));
        EXPECT_NE(piece.text, line.text) << expected;
        EXPECT_EQ(std::string(piece.text, piece.length), expected);
        EXPECT_STREQ(zero_ended(piece, line), expected.c_str());
    }
    EXPECT_FALSE(input.next_piece(line, piece));
    std::fclose(file);
}

TEST(TextInput, PiecesAcrossTheReadBuffer) {
    // CR LF pairs that straddle the internal buffer's edge still fold.
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 5000; ++i) {
        const std::string number = std::to_string(i * 7919 % 100003);
        bytes += number + "\r\n";
        expected.push_back(number + "\n");
    }
    std::FILE* file = file_holding(bytes);
    TextInput input(file);
    EXPECT_EQ(pieces_of(input), expected);
    std::fclose(file);
}

TEST(TextInput, PiecesInPlaceAcrossTheReadBuffer) {
    // Lines of every length from 1 to 299 characters: pieces end at every
    // offset of the read buffer, and some lie across its edge.
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string line = std::to_string(i) + std::string(static_cast<std::size_t>(i % 299), ' ');
        bytes += line + "\n";
        if (line.size() < 255) {
            expected.push_back(line + "\n");
        } else {
            expected.push_back(line.substr(0, 255));
            expected.push_back(line.substr(255) + "\n");
        }
    }
    std::FILE* file = file_holding(bytes);
    TextInput input(file);
    EXPECT_EQ(whole_pieces_in_place(input), expected);
    std::fclose(file);
}

TEST(TextInput, RewindStartsAgainAndStopsAtTheSameEnd) {
    std::FILE* file = file_holding("1\n2\0323\n");
    TextInput input(file);
    const std::vector<std::string> first = pieces_of(input);
    ASSERT_TRUE(input.rewind());
    EXPECT_EQ(pieces_of(input), first);
    std::fclose(file);
}

// A standard input a shell has read a line of is read from where it stands,
// in every pass.
TEST(TextInput, RewindGoesBackToWhereTheReadingBegan) {
    const std::string bytes = "header\n1\n2\n";
    std::FILE* file = file_holding(bytes);
    ASSERT_EQ(std::fseek(file, 7, SEEK_SET), 0);
    TextInput from_file(file);
    MemoryBytes memory{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 7};
    TextInput from_memory(ByteSource::of_memory(memory));
    for (TextInput* input : {&from_file, &from_memory}) {
        const std::vector<std::string> expected = {"1\n", "2\n"};
        EXPECT_EQ(pieces_of(*input), expected);
        ASSERT_TRUE(input->rewind());
        EXPECT_EQ(pieces_of(*input), expected);
    }
    std::fclose(file);
}

TEST(TextInput, RewindReadsTheCopyOfAOneTimeSource) {
    std::FILE* source = file_holding("1\r\n2\n3");
    std::FILE* spool = platform::open_scratch_file();
    TextInput input(source);
    input.copy_to(spool);
    const std::vector<std::string> first = pieces_of(input);
    std::fclose(source);  // the source is gone: only the copy can serve
    ASSERT_TRUE(input.rewind());
    EXPECT_EQ(pieces_of(input), first);
    ASSERT_TRUE(input.rewind());
    EXPECT_EQ(pieces_of(input), first);
    std::fclose(spool);
}

TEST(TextInput, BytesReadCountEveryByteTheDataTook) {
    // 5000 CR LF lines straddle the read buffer's edges.
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
    bytes += "1\r2";
    std::FILE* file = file_holding(bytes);
    TextInput input(file);
    EXPECT_EQ(input.bytes_read(), 0U);
    LineBuffer line;
    ASSERT_TRUE(input.read_piece(line));
    EXPECT_EQ(input.bytes_read(), 3U);  // "0\r\n"
    while (input.read_piece(line)) {
    }
    EXPECT_EQ(input.bytes_read(), bytes.size());
    EXPECT_FALSE(input.ended_at_ctrl_z());
    EXPECT_FALSE(input.text_follows_end());
    ASSERT_TRUE(input.rewind());
    EXPECT_EQ(input.bytes_read(), 0U);
    std::fclose(file);
}

// However much of the data a pass read, the checksum it ends with is that of
// the whole data up to its end, and nothing from a Ctrl-Z on.
TEST(TextInput, ChecksumToEndIsThatOfTheWholeData) {
    struct SumCase {
        const char* name;
        std::string bytes;
        std::size_t data;  // the bytes of the data
    };
    const std::string many = testing::repeated_lines("0.125\r\n", 20000);  // past two read buffers
    const SumCase cases[] = {
        {"empty", "", 0},
        {"end of file", "1\n2\n3", 5},
        {"Ctrl-Z after the data", "1\n2\n\0323\n", 4},
        {"Ctrl-Z within a line", "1\n2\0323\n", 3},
        {"across read buffers", many, many.size()},
        {"Ctrl-Z in the last read buffer", many + "\032" + many, many.size()},
    };
    for (const SumCase& c : cases) {
        Checksum expected;
        expected.fold(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.data);
        for (const int read_first : {0, 1, 3, 100000}) {
            std::FILE* file = file_holding(c.bytes);
            TextInput input(file);
            LineBuffer line;
            for (int i = 0; i < read_first && input.read_piece(line); ++i) {
            }
            EXPECT_EQ(input.checksum_to_end(), expected) << c.name << ", " << read_first << " pieces first";
            EXPECT_EQ(input.bytes_read(), c.data) << c.name;
            // And again from the start, as the next pass reads it.
            ASSERT_TRUE(input.rewind());
            EXPECT_EQ(input.checksum_to_end(), expected) << c.name << ", after a rewind";
            std::fclose(file);
        }
    }
}

struct EndCase {
    const char* name;
    std::string bytes;
    std::uint64_t bytes_read;
    bool at_ctrl_z;
    bool text_follows;
};

TEST(TextInput, WhereTheDataEndedAndWhatFollowsACtrlZ) {
    const EndCase cases[] = {
        {"end of file", "1\n2\n", 4, false, false},
        {"Ctrl-Z at the end", "1\n2\n\032", 4, true, false},
        {"Ctrl-Z padding and blanks", "1\n2\n\032\032\r\n \t\032", 4, true, false},
        {"text after the Ctrl-Z", "1\n2\n\0323\n", 4, true, true},
        {"Ctrl-Z within a line", "1\n2\0323\n", 3, true, true},
        {"text far past the read buffer", "1\n\032" + std::string(20000, ' ') + "x", 2, true, true},
    };
    for (const EndCase& c : cases) {
        std::FILE* file = file_holding(c.bytes);
        TextInput input(file);
        LineBuffer line;
        while (input.read_piece(line)) {
        }
        EXPECT_EQ(input.bytes_read(), c.bytes_read) << c.name;
        EXPECT_EQ(input.ended_at_ctrl_z(), c.at_ctrl_z) << c.name;
        EXPECT_EQ(input.text_follows_end(), c.text_follows) << c.name;
        // Looking past the end changes nothing about the data itself.
        ASSERT_TRUE(input.rewind());
        EXPECT_FALSE(input.ended_at_ctrl_z());
        std::size_t pieces = 0;
        while (input.read_piece(line)) ++pieces;
        EXPECT_EQ(input.bytes_read(), c.bytes_read) << c.name;
        EXPECT_GT(pieces, 0U) << c.name;
        std::fclose(file);
    }
}

}  // namespace
}  // namespace tapsplit
