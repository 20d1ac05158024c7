// The counting pass in-process, where the copy of a one-time source can be
// looked at: it must hold every byte of an input that can be accepted, and
// must stop growing once the input can no longer be.
#include "core/counting_pass.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "example_files.hpp"
#include "file_holding.hpp"
#include "program_texts.hpp"

namespace tapsplit {
namespace {

using testing::file_holding;
using testing::number_not_found;
using testing::odd_count_error;
using testing::repeated_lines;
using testing::too_many_taps_error;

struct Counted {
    int taps;
    std::string err;  // the message the refusal writes
    long copied;  // bytes in the copy after the pass
    bool rewound;
};

// Counts `bytes` read through a copy, as a pipe's bytes are.
Counted count_through_a_copy(const std::string& bytes) {
    std::FILE* source = file_holding(bytes);
    std::FILE* spool = platform::open_scratch_file();
    TextInput input(source);
    input.copy_to(spool);
    Counted counted{};
    const TapCount count = count_taps(input);
    counted.taps = count.taps;
    ::testing::internal::CaptureStderr();
    if (count.refusal) report(*count.refusal);
    counted.err = ::testing::internal::GetCapturedStderr();
    std::fflush(spool);
    std::fseek(spool, 0, SEEK_END);
    counted.copied = std::ftell(spool);
    counted.rewound = input.rewind();
    std::fclose(spool);
    std::fclose(source);
    return counted;
}

TEST(CountingPass, CopyOfTheLargestCountIsWhole) {
    const std::string bytes = repeated_lines("0.5\n", max_taps);
    const Counted counted = count_through_a_copy(bytes);
    EXPECT_EQ(counted.taps, max_taps);
    EXPECT_EQ(counted.err, "");
    EXPECT_EQ(counted.copied, static_cast<long>(bytes.size()));
    EXPECT_TRUE(counted.rewound);
}

TEST(CountingPass, CopyStopsGrowingPastTheCounter) {
    // 10 MB of four-character pieces: the copy holds the first 32,767 pieces
    // and at most the rest of the read buffer that held the last of them.
    struct Case {
        const char* name;
        std::string bytes;
        std::string err;
    };
    const Case cases[] = {
        {"even count", repeated_lines("0.5\n", 2621440), too_many_taps_error},
        {"odd count", repeated_lines("0.5\n", 2621441), odd_count_error},
        {"a word at the end", repeated_lines("0.5\n", 2621440) + "x\n", number_not_found("x\r\n")},
    };
    const long most = static_cast<long>(static_cast<std::size_t>(max_taps + 1) * 4 + read_buffer_bytes);
    for (const Case& c : cases) {
        const Counted counted = count_through_a_copy(c.bytes);
        EXPECT_EQ(counted.taps, 0) << c.name;
        EXPECT_EQ(counted.err, c.err) << c.name;
        EXPECT_GE(counted.copied, (max_taps + 1) * 4) << c.name;
        EXPECT_LE(counted.copied, most) << c.name;
        EXPECT_FALSE(counted.rewound) << c.name;
    }
}

// The rule alone, as a companion that reads on past a refusal applies it:
// each row is the pieces in order, true for one that holds a number.
TEST(TapTally, TheFirstPieceWithoutANumberWinsThenTheCount) {
    struct Case {
        const char* name;
        std::vector<bool> pieces;
        std::optional<Ending> count_refusal;  // what the count alone refuses
        std::string err;  // the message of the refusal, empty when accepted
    };
    const std::vector<bool> too_many(static_cast<std::size_t>(max_taps) + 2, true);
    std::vector<bool> too_many_then_word = too_many;
    too_many_then_word.push_back(false);
    const Case cases[] = {
        {"two numbers", {true, true}, std::nullopt, ""},
        {"no piece", {}, Ending::empty, testing::empty_input_error},
        {"an odd count", {true, true, true}, Ending::odd_count, odd_count_error},
        {"a word, then an odd count",
         {true, false, true, true},
         Ending::odd_count,
         number_not_found("w\r\n")},
        {"a word alone", {false}, std::nullopt, number_not_found("w\r\n")},
        {"too many", too_many, Ending::too_many_taps, too_many_taps_error},
        {"too many, then a word", too_many_then_word, Ending::too_many_taps, number_not_found("w\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapTally tally;
        bool word_seen = false;
        for (const bool number : c.pieces) {
            tally.count(number, number ? "1\n" : "w\n");
            word_seen = word_seen || !number;
            EXPECT_EQ(tally.refused_a_piece(), word_seen);
        }
        EXPECT_EQ(tally.count_refusal(), c.count_refusal);
        const std::optional<Outcome> refusal = tally.refusal();
        ::testing::internal::CaptureStderr();
        if (refusal) report(*refusal);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.err);
        EXPECT_EQ(refusal.has_value(), !c.err.empty());
    }
}

}  // namespace
}  // namespace tapsplit
