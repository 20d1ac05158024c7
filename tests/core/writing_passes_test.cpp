// The writing passes in-process, where a failing sink and a source that
// changed under the converter can be set up exactly. The passes end as the run
// sequence ends them: the report, then the close.
#include "core/writing_passes.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/outcome.hpp"
#include "file_holding.hpp"
#include "program_texts.hpp"

namespace tapsplit {
namespace {

using testing::error_reading;
using testing::file_holding;
using testing::invalid_report;
using testing::overflow_report;

// Takes everything but the one write it is told to refuse.
struct FlakySink {
    int refuse = -1;
    int writes = 0;
    std::string taken;
    static std::size_t take(void* context, const char* bytes, std::size_t count) {
        auto& sink = *static_cast<FlakySink*>(context);
        if (sink.writes++ == sink.refuse) return 0;
        sink.taken.append(bytes, count);
        return count;
    }
};

std::string many_taps(int taps) {
    std::string bytes;
    for (int k = 0; k < taps; ++k) bytes += "0.25\n";
    return bytes;
}

TEST(WritingPassesInProcess, RefusalDuringThePassesIsNotASuccess) {
    // 25600 taps give 38400 lines of 18 characters: ten blocks before the close.
    for (int refuse : {-1, 0, 3, 10}) {
        std::FILE* file = file_holding(many_taps(25600));
        TextInput input(file);
        FlakySink sink;
        sink.refuse = refuse;
        TextOutput output(FlakySink::take, &sink);
        const Outcome ending = write_radix2_file(input, output, 25600, "in.txt");
        EXPECT_EQ(ending.kind(), Ending::written) << "refused write " << refuse;
        const int status = report_then_close(ending, output);
        EXPECT_EQ(status, refuse < 0 ? 0 : 255) << "refused write " << refuse;
        EXPECT_GT(sink.writes, 10);
        std::fclose(file);
    }
}

TEST(WritingPassesInProcess, SourceThatChangedIsAReadError) {
    struct Case {
        const char* name;
        std::string now;  // what the source holds when the writing passes read it
        std::string output;
    };
    const Case cases[] = {
        {"fewer pieces", "1\n2\n", "1.000000000e+000 \r\n"},
        {"a piece without a number", "1\n2\nx\n4\n", "1.000000000e+000 \r\n"},
        {"a piece passed over without a number", "1\nx\n3\n4\n", "1.000000000e+000 \r\n"},
        {"a blank piece before a number", "1\n2\n3\n   \n4\n", "1.000000000e+000 \r\n3.000000000e+000 \r\n"},
        {"last piece gone", "1\n2\n3\n", "1.000000000e+000 \r\n3.000000000e+000 \r\n"},
    };
    for (const Case& c : cases) {
        std::FILE* file = file_holding(c.now);
        TextInput input(file);
        FlakySink sink;
        TextOutput output(FlakySink::take, &sink);
        ::testing::internal::CaptureStderr();
        const Outcome ending = write_radix2_file(input, output, 4, "in.txt");
        EXPECT_EQ(ending.kind(), Ending::source_changed) << c.name;
        const int status = report_then_close(ending, output);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), error_reading("in.txt")) << c.name;
        EXPECT_EQ(status, 255) << c.name;
        EXPECT_EQ(sink.taken, c.output) << c.name;
        std::fclose(file);
    }
}

// The report of a fault goes out before the output's last text, which only
// the close writes: a sink that marks on standard error each block it takes
// shows the order.
TEST(WritingPassesInProcess, ReportGoesOutBeforeTheLastText) {
    struct Case {
        const char* name;
        std::string now;
        int taps;
        std::string report;
        std::string output;
    };
    const Case cases[] = {
        {"overflow", "1e308\n1e308\n", 2, overflow_report, "1.000000000e+308 \r\n1.000000000e+308 \r\n"},
        {"invalid", "1e999\n-1e999\n", 2, invalid_report, "1.#INF00000e+000 \r\n-1.#INF00000e+000 \r\n"},
        {"source changed", "1\n2\n", 4, error_reading("in.txt"), "1.000000000e+000 \r\n"},
    };
    struct MarkingSink {
        std::string taken;
        static std::size_t take(void* context, const char* bytes, std::size_t count) {
            std::fputs("[block]", stderr);
            static_cast<MarkingSink*>(context)->taken.append(bytes, count);
            return count;
        }
    };
    for (const Case& c : cases) {
        std::FILE* file = file_holding(c.now);
        TextInput input(file);
        MarkingSink sink;
        TextOutput output(MarkingSink::take, &sink);
        ::testing::internal::CaptureStderr();
        report_then_close(write_radix2_file(input, output, c.taps, "in.txt"), output);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report + "[block]") << c.name;
        EXPECT_EQ(sink.taken, c.output) << c.name;
        std::fclose(file);
    }
}

}  // namespace
}  // namespace tapsplit
