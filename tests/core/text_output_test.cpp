#include "core/text_output.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tapsplit {
namespace {

// Records every write; refuses the ones it is told to.
struct RecordingSink {
    std::vector<std::string> writes;
    std::size_t refuse_write = static_cast<std::size_t>(-1);  // index of the write to refuse
    std::size_t short_by = 0;  // 0: refuse all of it

    static std::size_t take(void* context, const char* bytes, std::size_t count) {
        auto& sink = *static_cast<RecordingSink*>(context);
        const std::size_t index = sink.writes.size();
        sink.writes.emplace_back(bytes, count);
        if (index != sink.refuse_write) return count;
        return sink.short_by == 0 ? 0 : count - sink.short_by;
    }
    std::string all() const {
        std::string bytes;
        for (const std::string& w : writes) bytes += w;
        return bytes;
    }
};

void write_text(TextOutput& output, const std::string& text) { output.write(text.data(), text.size()); }

TEST(TextOutput, LineFeedsBecomeCrLf) {
    RecordingSink sink;
    TextOutput output(RecordingSink::take, &sink);
    write_text(output, "a \nb\rc \n");
    EXPECT_TRUE(output.close());
    EXPECT_EQ(sink.all(), "a \r\nb\rc \r\n");
}

TEST(TextOutput, BlocksOf64KiBCharactersCountedBeforeCrLf) {
    RecordingSink sink;
    TextOutput output(RecordingSink::take, &sink);
    // 18-character lines: 128000 of them are 2304000 characters, 35 full blocks.
    for (int i = 0; i < 128000; ++i) write_text(output, "5.000000000e-001 \n");
    ASSERT_EQ(sink.writes.size(), 35U);
    EXPECT_TRUE(output.close());
    ASSERT_EQ(sink.writes.size(), 36U);
    auto characters_in = [](const std::string& block) {
        return block.size() - static_cast<std::size_t>(std::count(block.begin(), block.end(), '\r'));
    };
    for (std::size_t i = 0; i < 35; ++i) EXPECT_EQ(characters_in(sink.writes[i]), 65536U) << "block " << i;
    EXPECT_EQ(characters_in(sink.writes.back()), 2304000U - 35 * 65536);
    EXPECT_EQ(sink.all().size(), 2432000U);
}

// A line written in place gives the same writes as its text with its line
// feed: lines of every length from 1 to 40, written in place wherever there is
// room for the longest, end a block exactly, cross its end and fill it to one
// character short.
TEST(TextOutput, LinesInPlaceWriteWhatTheirTextWithItsLineFeedWrites) {
    RecordingSink in_place;
    RecordingSink by_text;
    TextOutput lines(RecordingSink::take, &in_place);
    TextOutput texts(RecordingSink::take, &by_text);
    const std::string characters = "0123456789abcdefghijklmnopqrstuvwxyz -+.";
    std::size_t total = 0;
    std::size_t placed = 0;
    for (std::size_t i = 0; total < 20 * TextOutput::block_characters; ++i) {
        const std::string line = characters.substr(0, 1 + (i * 7 + i / 3) % characters.size());
        if (char* room = lines.line_room(characters.size())) {
            line.copy(room, line.size());
            lines.end_line(line.size());
            ++placed;
        } else {
            write_text(lines, line + "\n");
        }
        write_text(texts, line + "\n");
        total += line.size() + 1;
    }
    EXPECT_TRUE(lines.close());
    EXPECT_TRUE(texts.close());
    EXPECT_EQ(in_place.writes, by_text.writes);
    EXPECT_GE(in_place.writes.size(), 20U);
    EXPECT_GT(placed, total / 40);
}

// The same with each line's CR LF written in place too, in turn with lines
// ended by end_line() and lines handed to write().
TEST(TextOutput, LinesWithTheirCrLfInPlaceWriteWhatTheirTextWithItsLineFeedWrites) {
    RecordingSink in_place;
    RecordingSink by_text;
    TextOutput lines(RecordingSink::take, &in_place);
    TextOutput texts(RecordingSink::take, &by_text);
    const std::string characters = "0123456789abcdefghijklmnopqrstuvwxyz -+.";
    std::size_t total = 0;
    std::size_t placed = 0;
    for (std::size_t i = 0; total < 20 * TextOutput::block_characters; ++i) {
        const std::string line = characters.substr(0, 1 + (i * 11 + i / 5) % characters.size());
        char* room = lines.line_room(characters.size());
        if (room != nullptr && i % 3 != 0) {
            (line + "\r\n").copy(room, line.size() + 2);
            lines.took_crlf_line(line.size() + 2);
            ++placed;
        } else if (room != nullptr) {
            line.copy(room, line.size());
            lines.end_line(line.size());
        } else {
            write_text(lines, line + "\n");
        }
        write_text(texts, line + "\n");
        total += line.size() + 1;
    }
    EXPECT_TRUE(lines.close());
    EXPECT_TRUE(texts.close());
    EXPECT_EQ(in_place.writes, by_text.writes);
    EXPECT_GE(in_place.writes.size(), 20U);
    EXPECT_GT(placed, total / 80);
}

TEST(TextOutput, AnyRefusedOrShortWriteFailsTheClose) {
    struct Case {
        const char* name;
        std::size_t refuse_write;
        std::size_t short_by;
    };
    const Case cases[] = {
        {"first block refused", 0, 0},
        {"a middle block short by one byte", 3, 1},
        {"only the last write-out refused", 5, 0},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        sink.refuse_write = c.refuse_write;
        sink.short_by = c.short_by;
        TextOutput output(RecordingSink::take, &sink);
        // 19200 lines of 19 characters: 5 blocks and a rest.
        for (int i = 0; i < 19200; ++i) write_text(output, "-2.500000000e-001 \n");
        EXPECT_FALSE(output.close()) << c.name;
        EXPECT_EQ(sink.writes.size(), 6U) << c.name;
    }
}

TEST(TextOutput, NothingRefusedClosesClean) {
    RecordingSink sink;
    TextOutput output(RecordingSink::take, &sink);
    write_text(output, "x\n");
    EXPECT_TRUE(output.close());
}

}  // namespace
}  // namespace tapsplit
