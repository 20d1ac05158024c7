// Reading and writing coefficient texts, per number, on the taps of windowed
// sinc low-pass filters written the ways filter design tools write them.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "numtext/numtext.hpp"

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

// The taps as text, in turn with 17 significant digits, fixed with 8 decimals
// and the short general form.
const std::vector<std::string>& texts() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> t;
        const char* const forms[] = {"%.16e", "%.8f", "%g"};
        int form = 0;
        for (const double x : filter_taps()) {
            char text[64];
            std::snprintf(text, sizeof text, forms[form], x);
            form = (form + 1) % 3;
            t.emplace_back(text);
        }
        return t;
    }();
    return all;
}

void read_tapsplit(benchmark::State& state) {
    const auto& all = texts();
    std::size_t i = 0;
    tapsplit::NumberBuffer number;
    for (auto _ : state) {
        tapsplit::scan_coefficient(all[i].c_str(), number);
        benchmark::DoNotOptimize(tapsplit::coefficient_value(number));
        if (++i == all.size()) i = 0;
    }
}

// The scan alone, to show how the reading time divides.
void scan_only(benchmark::State& state) {
    const auto& all = texts();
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
void value_only(benchmark::State& state) {
    static const std::vector<tapsplit::NumberBuffer> numbers = [] {
        std::vector<tapsplit::NumberBuffer> n(texts().size());
        for (std::size_t i = 0; i < n.size(); ++i) tapsplit::scan_coefficient(texts()[i].c_str(), n[i]);
        return n;
    }();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tapsplit::coefficient_value(numbers[i]));
        if (++i == numbers.size()) i = 0;
    }
}

void read_strtod(benchmark::State& state) {
    const auto& all = texts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtod(all[i].c_str(), nullptr));
        if (++i == all.size()) i = 0;
    }
}

void read_from_chars(benchmark::State& state) {
    const auto& all = texts();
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

BENCHMARK(read_tapsplit);
BENCHMARK(scan_only);
BENCHMARK(value_only);
BENCHMARK(read_strtod);
BENCHMARK(read_from_chars);
BENCHMARK(format_tapsplit);
BENCHMARK(format_snprintf);
BENCHMARK(format_to_chars);

}  // namespace

BENCHMARK_MAIN();
