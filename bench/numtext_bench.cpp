// Reading and writing coefficient texts, per number, on the taps of windowed
// sinc low-pass filters written the ways filter design tools write them: the
// fast paths beside the standard library's conversions and beside the
// step-by-step reference they fall back on. The goals are ratios of medians:
//   numtext_bench --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include <tapsplit/numtext.hpp>
#include "numtext/reference.hpp"

namespace {

// Hamming-windowed sinc taps of a few low-pass filters, with their pair sums.
std::vector<double> filter_taps() {
    std::vector<double> taps;
    for (const int length : {31, 64, 127, 256, 511}) {
        for (const double cutoff : {0.05, 0.2, 0.37}) {
            for (int i = 0; i < length; ++i) {
                const double m = i - (length - 1) / 2.0;
                const double sinc =
                    m == 0 ? 2 * cutoff
                           : std::sin(2 * std::numbers::pi * cutoff * m) / (std::numbers::pi * m);
                const double window = 0.54 - 0.46 * std::cos(2 * std::numbers::pi * i / (length - 1));
                taps.push_back(sinc * window);
            }
        }
    }
    return taps;
}

const std::vector<double>& values() {
    static const std::vector<double> all = [] {
        std::vector<double> v = filter_taps();
        const std::size_t count = v.size();
        for (std::size_t i = 0; i + 1 < count; i += 2) v.push_back(v[i] + v[i + 1]);
        return v;
    }();
    return all;
}

// The taps as text in one of the styles filter design tools write, or in all
// of them in turn (the mixed set).
enum class Style {
    mixed,
    seventeen_significant,
    eight_decimals,
    short_general,
    sixteen_after_point,
    eighteen_after_point
};

const std::vector<std::string>& texts(Style style) {
    static const auto all = [] {
        const char* const forms[] = {"%.17g", "%.8f", "%g", "%.16e", "%.18e"};
        std::vector<std::vector<std::string>> t(6);
        int form = 0;
        for (const double x : filter_taps()) {
            char text[64];
            for (int i = 0; i < 5; ++i) {
                std::snprintf(text, sizeof text, forms[i], x);
                t[static_cast<std::size_t>(i + 1)].emplace_back(text);
            }
            std::snprintf(text, sizeof text, forms[form], x);
            t[0].emplace_back(text);
            form = (form + 1) % 5;
        }
        return t;
    }();
    return all[static_cast<std::size_t>(style)];
}

void read_tapsplit(benchmark::State& state, Style style) {
    const auto& all = texts(style);
    std::size_t i = 0;
    tapsplit::NumberBuffer number;
    for (auto _ : state) {
        tapsplit::scan_coefficient(all[i].c_str(), number);
        benchmark::DoNotOptimize(tapsplit::coefficient_value(number));
        if (++i == all.size()) i = 0;
    }
}

// As the converter reads a piece in place: the scan bounded by the piece's
// length, which from_chars is given too.
void read_in_place(benchmark::State& state, Style style) {
    const auto& all = texts(style);
    std::size_t i = 0;
    tapsplit::NumberBuffer number;
    for (auto _ : state) {
        tapsplit::scan_coefficient_within(all[i].data(), all[i].size(), number);
        benchmark::DoNotOptimize(tapsplit::coefficient_value(number));
        if (++i == all.size()) i = 0;
    }
}

// As the writing passes read a piece: scan and value in one go, where the
// piece lies.
void read_within(benchmark::State& state, Style style) {
    const auto& all = texts(style);
    std::size_t i = 0;
    for (auto _ : state) {
        double x = 0;
        benchmark::DoNotOptimize(tapsplit::coefficient_value_within(all[i].data(), all[i].size(), x));
        benchmark::DoNotOptimize(x);
        if (++i == all.size()) i = 0;
    }
}

// As the writing passes read a piece now: the texts one a line, as a file holds
// them, each number read where it lies before the piece's end is known, the
// next lines right behind it.
void read_in_window(benchmark::State& state, Style style) {
    const auto& all = texts(style);
    std::string lines;
    std::vector<std::size_t> starts;
    for (const std::string& text : all) {
        starts.push_back(lines.size());
        lines += text + "\n";
    }
    const char* const end = lines.data() + lines.size();
    std::size_t i = 0;
    for (auto _ : state) {
        double x = 0;
        benchmark::DoNotOptimize(tapsplit::coefficient_value_and_end(lines.data() + starts[i], end, x));
        benchmark::DoNotOptimize(x);
        if (++i == all.size()) i = 0;
    }
}

// The step-by-step value that the fast path falls back on, for comparison.
void read_reference(benchmark::State& state, Style style) {
    const auto& all = texts(style);
    std::size_t i = 0;
    tapsplit::NumberBuffer number;
    for (auto _ : state) {
        tapsplit::scan_coefficient(all[i].c_str(), number);
        benchmark::DoNotOptimize(tapsplit::reference_coefficient_value(number));
        if (++i == all.size()) i = 0;
    }
}

// The scan alone, to show how the reading time divides.
void scan_only(benchmark::State& state, Style style) {
    const auto& all = texts(style);
    std::size_t i = 0;
    tapsplit::NumberBuffer number;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tapsplit::scan_coefficient(all[i].c_str(), number));
        benchmark::ClobberMemory();
        if (++i == all.size()) i = 0;
    }
}

// The value alone, of buffers scanned beforehand: the other part of the
// reading time, free of the scan's stores into the buffer just read.
void value_only(benchmark::State& state, Style style) {
    const auto& all = texts(style);
    std::vector<tapsplit::NumberBuffer> numbers(all.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) tapsplit::scan_coefficient(all[i].c_str(), numbers[i]);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tapsplit::coefficient_value(numbers[i]));
        if (++i == numbers.size()) i = 0;
    }
}

void read_strtod(benchmark::State& state, Style style) {
    const auto& all = texts(style);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtod(all[i].c_str(), nullptr));
        if (++i == all.size()) i = 0;
    }
}

void read_from_chars(benchmark::State& state, Style style) {
    const auto& all = texts(style);
    std::size_t i = 0;
    for (auto _ : state) {
        double x;
        const std::string& text = all[i];
        std::from_chars(text.data(), text.data() + text.size(), x);
        benchmark::DoNotOptimize(x);
        if (++i == all.size()) i = 0;
    }
}

void format_tapsplit(benchmark::State& state) {
    const auto& all = values();
    std::size_t i = 0;
    char out[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(tapsplit::format_coefficient(all[i], out));
        benchmark::ClobberMemory();
        if (++i == all.size()) i = 0;
    }
}

// A whole line of the radix-2 file: the text, the space and CR LF.
void format_line_tapsplit(benchmark::State& state) {
    const auto& all = values();
    std::size_t i = 0;
    char out[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(tapsplit::format_coefficient_line(all[i], out));
        benchmark::ClobberMemory();
        if (++i == all.size()) i = 0;
    }
}

void format_reference(benchmark::State& state) {
    const auto& all = values();
    std::size_t i = 0;
    char out[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(tapsplit::reference_format_coefficient(all[i], out));
        benchmark::ClobberMemory();
        if (++i == all.size()) i = 0;
    }
}

void format_snprintf(benchmark::State& state) {
    const auto& all = values();
    std::size_t i = 0;
    char out[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%.9e", all[i]));
        benchmark::ClobberMemory();
        if (++i == all.size()) i = 0;
    }
}

void format_to_chars(benchmark::State& state) {
    const auto& all = values();
    std::size_t i = 0;
    char out[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            std::to_chars(out, out + sizeof out, all[i], std::chars_format::scientific, 9).ptr);
        benchmark::ClobberMemory();
        if (++i == all.size()) i = 0;
    }
}

// Each reader on the mixed set and on each style, side by side.
#define READERS(style)                                       \
    BENCHMARK_CAPTURE(read_tapsplit, style, Style::style);   \
    BENCHMARK_CAPTURE(read_in_place, style, Style::style);   \
    BENCHMARK_CAPTURE(read_within, style, Style::style);     \
    BENCHMARK_CAPTURE(read_in_window, style, Style::style);  \
    BENCHMARK_CAPTURE(read_from_chars, style, Style::style); \
    BENCHMARK_CAPTURE(read_reference, style, Style::style);  \
    BENCHMARK_CAPTURE(scan_only, style, Style::style);       \
    BENCHMARK_CAPTURE(value_only, style, Style::style);      \
    BENCHMARK_CAPTURE(read_strtod, style, Style::style)
READERS(mixed);
READERS(seventeen_significant);
READERS(eight_decimals);
READERS(short_general);
READERS(sixteen_after_point);
READERS(eighteen_after_point);
BENCHMARK(format_tapsplit);
BENCHMARK(format_line_tapsplit);
BENCHMARK(format_reference);
BENCHMARK(format_snprintf);
BENCHMARK(format_to_chars);

}  // namespace

BENCHMARK_MAIN();
