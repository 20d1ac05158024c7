// The counting pass in-process, where the copy of a one-time source can be
// looked at: it must hold every byte of an input that can be accepted, and
// must stop growing once the input can no longer be.
#include "validation.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "file_holding.hpp"
#include "radix2_lines.hpp"

namespace tapsplit {
namespace {

using testing::file_holding;
using testing::repeated_lines;

struct Counted {
    int taps;
    std::string err;
    long copied;  // bytes in the copy after the pass
    bool rewound;
};

// Counts `bytes` read through a copy, as a pipe's bytes are.
Counted count_through_a_copy(const std::string& bytes) {
    std::FILE* source = file_holding(bytes);
    std::FILE* spool = platform::open_scratch_file();
    TextInput input(source);
    input.copy_to(spool);
    ::testing::internal::CaptureStderr();
    Counted counted{};
    counted.taps = count_taps(input);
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
        {"even count", repeated_lines("0.5\n", 2621440), "Error: # of taps exceeds 32766!\r\n"},
        {"odd count", repeated_lines("0.5\n", 2621441),
         "Error: # of taps and filter coeff. must be even!\r\n"},
        {"a word at the end", repeated_lines("0.5\n", 2621440) + "x\n",
         "Error: flt pnt number not found:\r\n       line=x\r\n\r\n"},
    };
    const long most = static_cast<long>((max_taps + 1) * 4 + read_buffer_bytes);
    for (const Case& c : cases) {
        const Counted counted = count_through_a_copy(c.bytes);
        EXPECT_EQ(counted.taps, 0) << c.name;
        EXPECT_EQ(counted.err, c.err) << c.name;
        EXPECT_GE(counted.copied, (max_taps + 1) * 4) << c.name;
        EXPECT_LE(counted.copied, most) << c.name;
        EXPECT_FALSE(counted.rewound) << c.name;
    }
}

}  // namespace
}  // namespace tapsplit
