// The converter's passes over bytes in memory: the same bytes and endings as
// a run on a file of those bytes, nothing written for a refusal, the lines
// before a failing pair sum, and a room too small taken as a full disk.
#include "core/memory_conversion.hpp"

#include <gtest/gtest.h>

#include <string>

#include "example_files.hpp"

namespace tapsplit {
namespace {

struct Case {
    const char* name;
    std::string source;
    Ending ending;
    int taps;
    std::string written;
};

TEST(MemoryConversion, EndsAsTheConverterEnds) {
    const Case cases[] = {
        {"four taps", "0.5\n-0.25\n0.001\n2\n", Ending::written, 4,
         testing::radix2_lines({"5.000000000e-001", "1.000000000e-003", "-2.500000000e-001",
                                "2.000000000e+000", "2.500000000e-001", "2.001000000e+000"})},
        {"odd", "1\n2\n3\n", Ending::odd_count, 0, ""},
        {"empty", "", Ending::empty, 0, ""},
        {"no number", "1\nx\n", Ending::no_number, 0, ""},
        {"overflow in the second pair", "1\n2\n1e308\n1e308\n", Ending::overflow, 4,
         testing::radix2_lines({"1.000000000e+000", "1.000000000e+308", "2.000000000e+000",
                                "1.000000000e+308", "3.000000000e+000"})},
        {"invalid", "1e999\n-1e999\n", Ending::invalid_sum, 2,
         testing::radix2_lines({"1.#INF00000e+000", "-1.#INF00000e+000"})},
    };
    for (const Case& c : cases) {
        std::string room(radix2_room(4), '\0');
        const MemoryConversion done = convert_in_memory(c.source, room);
        EXPECT_EQ(done.ending.kind(), c.ending) << c.name;
        EXPECT_EQ(done.taps, c.taps) << c.name;
        EXPECT_EQ(room.substr(0, done.size), c.written) << c.name;
    }
}

TEST(MemoryConversion, RoomTooSmallIsAFailedOutput) {
    std::string room(10, '\0');
    const MemoryConversion done = convert_in_memory("0.5\n-0.25\n", room);
    EXPECT_EQ(done.ending.kind(), Ending::output_failed);
    EXPECT_EQ(done.size, 10U);
}

TEST(MemoryConversion, RoomHoldsTheLongestLines) {
    // Every line of 17 characters, a space and CR LF.
    std::string source;
    for (int k = 0; k < 100; ++k) source += "-1.5e-100\n";
    std::string room(radix2_room(100), '\0');
    const MemoryConversion done = convert_in_memory(source, room);
    EXPECT_EQ(done.ending.kind(), Ending::written);
    EXPECT_EQ(done.size, room.size());
}

}  // namespace
}  // namespace tapsplit
