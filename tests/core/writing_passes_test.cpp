// The writing passes in-process, where a failing sink and a source that
// changed under the converter can be set up exactly. The passes end as the run
// sequence ends them: the report, then the close.
#include "core/writing_passes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/outcome.hpp"
#include "example_files.hpp"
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

// What the counting pass finds in `bytes`: the count and the checksum that
// every writing pass must find again.
TapCount counted_in(const std::string& bytes) {
    MemoryBytes memory{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    TextInput input(ByteSource::of_memory(memory));
    return count_taps(input);
}

TEST(WritingPassesInProcess, RefusalDuringThePassesIsNotASuccess) {
    // 25600 taps give 38400 lines of 18 characters: ten blocks before the close.
    for (int refuse : {-1, 0, 3, 10}) {
        std::FILE* file = file_holding(many_taps(25600));
        TextInput input(file);
        FlakySink sink;
        sink.refuse = refuse;
        TextOutput output(FlakySink::take, &sink);
        const Outcome ending = write_radix2_file(input, output, counted_in(many_taps(25600)), "in.txt");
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
        const Outcome ending = write_radix2_file(input, output, counted_in("1\n2\n3\n4\n"), "in.txt");
        EXPECT_EQ(ending.kind(), Ending::source_changed) << c.name;
        const int status = report_then_close(ending, output);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), error_reading("in.txt")) << c.name;
        EXPECT_EQ(status, 255) << c.name;
        EXPECT_EQ(sink.taken, c.output) << c.name;
        std::fclose(file);
    }
}

// A source rewritten in place between two passes: the bytes it holds change
// at a given rewind, as an editor's save or a second export would change them.
struct RewrittenSource {
    std::string before;
    std::string after;
    int changes_at;  // the rewind that finds the new bytes: 1 before the even-tap pass
    int rewinds = 0;
    std::size_t position = 0;

    const std::string& now() const { return rewinds >= changes_at ? after : before; }
    static std::size_t read(void* context, unsigned char* buffer, std::size_t size) {
        auto& source = *static_cast<RewrittenSource*>(context);
        const std::string& bytes = source.now();
        const std::size_t take = std::min(size, bytes.size() - std::min(source.position, bytes.size()));
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(source.position), take, buffer);
        source.position += take;
        return take;
    }
    static bool rewind(void* context, std::uint64_t start) {
        auto& source = *static_cast<RewrittenSource*>(context);
        ++source.rewinds;
        source.position = static_cast<std::size_t>(start);
        return true;
    }
};

TEST(WritingPassesInProcess, SourceRewrittenBetweenPassesIsAReadError) {
    struct Case {
        const char* name;
        std::string after;
        int changes_at;
        Ending ending;
        std::vector<std::string> lines;  // what the destination holds
    };
    const std::string before = "1\n2\n3\n4\n";
    const Case cases[] = {
        {"other numbers, the same length, before the even-tap pass",
         "5\n6\n7\n8\n",
         1,
         Ending::source_changed,
         {"5.000000000e+000", "7.000000000e+000"}},
        {"before the odd-tap pass",
         "5\n6\n7\n8\n",
         2,
         Ending::source_changed,
         {"1.000000000e+000", "3.000000000e+000", "6.000000000e+000", "8.000000000e+000"}},
        {"before the pair-sum pass",
         "5\n6\n7\n8\n",
         3,
         Ending::source_changed,
         {"1.000000000e+000", "3.000000000e+000", "2.000000000e+000", "4.000000000e+000", "1.100000000e+001",
          "1.500000000e+001"}},
        {"the same numbers in other bytes",
         "1\n2\n3\n4 ",
         1,
         Ending::source_changed,
         {"1.000000000e+000", "3.000000000e+000"}},
        {"lines added after the counted ones",
         before + "5\n6\n",
         1,
         Ending::source_changed,
         {"1.000000000e+000", "3.000000000e+000"}},
        // Nothing from a Ctrl-Z on is data, in any pass.
        {"text added after a Ctrl-Z",
         before + "\0329\n",
         1,
         Ending::written,
         {"1.000000000e+000", "3.000000000e+000", "2.000000000e+000", "4.000000000e+000", "3.000000000e+000",
          "7.000000000e+000"}},
        // A pair sum that stops the last pass ends the run as it always does.
        {"an overflowing pair before the pair-sum pass",
         "1e308\n1e308\n",
         3,
         Ending::overflow,
         {"1.000000000e+000", "3.000000000e+000", "2.000000000e+000", "4.000000000e+000"}},
    };
    for (const Case& c : cases) {
        RewrittenSource bytes{before, c.after, c.changes_at};
        TextInput input(ByteSource(RewrittenSource::read, RewrittenSource::rewind, &bytes, 0));
        const TapCount counted = count_taps(input);
        ASSERT_EQ(counted.taps, 4) << c.name;
        ASSERT_TRUE(input.rewind());
        FlakySink sink;
        TextOutput output(FlakySink::take, &sink);
        const Outcome ending = write_radix2_file(input, output, counted, "in.txt");
        EXPECT_EQ(ending.kind(), c.ending) << c.name;
        EXPECT_TRUE(output.close());
        EXPECT_EQ(sink.taken, testing::radix2_lines(c.lines)) << c.name;
    }
}

// The taps' values found as the reading rules and the number syntax give them
// one step at a time: each piece read whole, scanned, its number buffer's value.
std::vector<double> values_step_by_step(const std::string& bytes) {
    MemoryBytes memory{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    TextInput input(ByteSource::of_memory(memory));
    std::vector<double> values;
    LineBuffer line;
    while (input.read_piece(line)) {
        NumberBuffer number;
        if (scan_coefficient(line.text, number) == number_found) values.push_back(coefficient_value(number));
    }
    return values;
}

// A random source the counting pass accepts: numbers of every size and form,
// LF or CR LF, blanks around them, text after them, lines long enough to be
// read as several pieces, and now and then a pair that overflows or adds two
// opposite infinities.
std::string random_source(std::mt19937_64& random) {
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const forms[] = {"%.17g", "%.18e", "%.8f", "%g", "%.3e", "%a"};
    const char* const fixed[] = {"1e308",
                                 "-1e308",
                                 "1e999",
                                 "-1e999",
                                 "0",
                                 "-0",
                                 "4.9e-324",
                                 "1.#INF",
                                 "99999999999999999999999",
                                 "0.000000000000000000000000001234"};
    const int taps = 2 * (1 + pick(pick(10) == 0 ? 600 : 12));
    const bool crlf = pick(2) == 0;
    std::string bytes;
    for (int j = 0; j < taps; ++j) {
        std::string number;
        if (j % 2 == 0 && j + 1 < taps && pick(3 * taps) == 0) {
            // A pair that stops the pair-sum pass, wherever it stands.
            bytes += pick(2) == 0 ? "1e308\n1.7e308" : "1e999\n-1e999";
            bytes += crlf ? "\r\n" : "\n";
            ++j;
            continue;
        }
        if (pick(8) == 0) {
            number = fixed[pick(std::size(fixed))];
        } else {
            const double magnitude = std::ldexp(static_cast<double>(random() >> 11), pick(120) - 110);
            char text[64];
            std::snprintf(text, sizeof text, forms[pick(std::size(forms))],
                          pick(2) == 0 ? magnitude : -magnitude);
            number = text;
        }
        if (pick(6) == 0) number.insert(0, "  \t");
        if (pick(6) == 0) number += " dB";
        // A line longer than 255 characters is read as two pieces: the second must hold a number too.
        if (pick(20) == 0 && j + 1 < taps) {
            number.append(255 - number.size() - 1, ' ');
            number += "2.5 ";
            ++j;
        }
        bytes += number + (crlf ? "\r\n" : "\n");
    }
    return bytes;
}

// The sections written from taps already read are, byte for byte and ending
// for ending, those the passes over the source write.
TEST(WritingPassesInProcess, HeldTapsWriteWhatThePassesWrite) {
    std::mt19937_64 random(20261224);
    int faults = 0;
    for (int file = 0; file < 400; ++file) {
        const std::string bytes = random_source(random);
        const TapCount counted = counted_in(bytes);
        ASSERT_FALSE(counted.refusal.has_value()) << "file " << file;
        const std::vector<double> taps = values_step_by_step(bytes);
        ASSERT_EQ(taps.size(), static_cast<std::size_t>(counted.taps)) << "file " << file;

        MemoryBytes memory{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
        TextInput input(ByteSource::of_memory(memory));
        FlakySink from_source;
        TextOutput source_output(FlakySink::take, &from_source);
        const Outcome source_ending = write_radix2_file(input, source_output, counted, "in.txt");
        EXPECT_TRUE(source_output.close());

        FlakySink from_held;
        TextOutput held_output(FlakySink::take, &from_held);
        const Outcome held_ending = write_radix2_sections(taps, held_output);
        EXPECT_TRUE(held_output.close());

        EXPECT_EQ(held_ending.kind(), source_ending.kind()) << "file " << file;
        EXPECT_EQ(from_held.taken, from_source.taken) << "file " << file;
        faults += source_ending.kind() != Ending::written ? 1 : 0;
    }
    // The faulting pairs were met, not only the files that convert.
    EXPECT_GT(faults, 20);
}

// The report of a fault goes out before the output's last text, which only
// the close writes: a sink that marks on standard error each block it takes
// shows the order.
TEST(WritingPassesInProcess, ReportGoesOutBeforeTheLastText) {
    struct Case {
        const char* name;
        std::string now;
        std::string counted;  // what the counting pass read
        std::string report;
        std::string output;
    };
    const Case cases[] = {
        {"overflow", "1e308\n1e308\n", "1e308\n1e308\n", overflow_report,
         "1.000000000e+308 \r\n1.000000000e+308 \r\n"},
        {"invalid", "1e999\n-1e999\n", "1e999\n-1e999\n", invalid_report,
         "1.#INF00000e+000 \r\n-1.#INF00000e+000 \r\n"},
        {"source changed", "1\n2\n", "1\n2\n3\n4\n", error_reading("in.txt"), "1.000000000e+000 \r\n"},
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
        report_then_close(write_radix2_file(input, output, counted_in(c.counted), "in.txt"), output);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report + "[block]") << c.name;
        EXPECT_EQ(sink.taken, c.output) << c.name;
        std::fclose(file);
    }
}

}  // namespace
}  // namespace tapsplit
