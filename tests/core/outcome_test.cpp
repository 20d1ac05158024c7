// What the table of endings tells a companion program: each ending's exit
// status and the first line of its message, against the tests' own copies.
#include "core/outcome.hpp"

#include <gtest/gtest.h>

#include <string>

#include "program_texts.hpp"

namespace tapsplit {
namespace {

TEST(Outcome, StatusAndFirstLineOfEachEnding) {
    const struct {
        Ending kind;
        int status;
        std::string first_line;
    } cases[] = {
        {Ending::usage, 1, testing::first_line(testing::usage_text)},
        {Ending::cannot_open, 1, "Error opening"},
        {Ending::no_number, 1, testing::first_line(testing::number_not_found(""))},
        {Ending::odd_count, 1, testing::first_line(testing::odd_count_error)},
        {Ending::empty, 1, "Error: input file is empty"},
        {Ending::too_many_taps, 1, testing::first_line(testing::too_many_taps_error)},
        {Ending::same_file, 1, testing::first_line(testing::same_file_error)},
        {Ending::written, 0, ""},
        {Ending::output_failed, 255, ""},
        {Ending::source_changed, 255, "Error reading"},
        {Ending::overflow, 132, "run-time error M6104: MATH"},
        {Ending::invalid_sum, 129, testing::first_line(testing::invalid_report)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(status_of(c.kind), c.status);
        EXPECT_EQ(first_line_of(c.kind), c.first_line);
    }
}

}  // namespace
}  // namespace tapsplit
