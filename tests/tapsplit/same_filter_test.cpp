// The radix-2 file must describe the same filter: a two-way parallel FIR built
// only from its three sections filters a signal as the direct form does, to
// within the ten-digit rounding of the written coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "process_runner.hpp"

namespace tapsplit::testing {
namespace {

namespace fs = std::filesystem;

// One value per line; lines end in " \r\n" in the radix-2 file, "\n" in the source.
std::vector<double> read_values(const std::string& bytes) {
    std::vector<double> values;
    const char* p = bytes.c_str();
    char* end = nullptr;
    for (double v = std::strtod(p, &end); end != p; v = std::strtod(p, &end)) {
        values.push_back(v);
        p = end;
    }
    return values;
}

std::vector<double> convolve(const std::vector<double>& taps, const std::vector<double>& signal) {
    std::vector<double> out(signal.size(), 0.0);
    for (std::size_t n = 0; n < signal.size(); ++n) {
        for (std::size_t k = 0; k < taps.size() && k <= n; ++k) out[n] += taps[k] * signal[n - k];
    }
    return out;
}

void expect_same_filter(const std::string& direct_text, const std::string& radix2_text) {
    const std::vector<double> h = read_values(direct_text);
    const std::vector<double> sections = read_values(radix2_text);
    ASSERT_EQ(sections.size() * 2, h.size() * 3);
    const std::size_t half = h.size() / 2;
    const auto section = static_cast<std::ptrdiff_t>(half);
    const std::vector<double> h0(sections.begin(), sections.begin() + section);
    const std::vector<double> h1(sections.begin() + section, sections.begin() + 2 * section);
    const std::vector<double> h01(sections.begin() + 2 * section, sections.end());

    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> sample(-1.0, 1.0);
    std::vector<double> x(2000);
    for (double& v : x) v = sample(random);

    std::vector<double> x0;
    std::vector<double> x1;
    std::vector<double> x01;
    for (std::size_t m = 0; m < x.size() / 2; ++m) {
        x0.push_back(x[2 * m]);
        x1.push_back(x[2 * m + 1]);
        x01.push_back(x[2 * m] + x[2 * m + 1]);
    }
    // y0 = H0 x0 + z^-1 H1 x1;  y1 = (H0 + H1)(x0 + x1) - H0 x0 - H1 x1
    const std::vector<double> a = convolve(h0, x0);
    const std::vector<double> b = convolve(h1, x1);
    const std::vector<double> c = convolve(h01, x01);
    const std::vector<double> direct = convolve(h, x);

    double weight = 0;
    for (std::size_t i = 0; i < half; ++i) weight += std::fabs(h0[i]) + std::fabs(h1[i]) + std::fabs(h01[i]);
    // Each written coefficient is within half a unit of its tenth digit.
    const double tolerance = 1e-9 * weight * 2 + 1e-13;
    for (std::size_t m = 0; m < x0.size(); ++m) {
        const double y0 = a[m] + (m > 0 ? b[m - 1] : 0.0);
        const double y1 = c[m] - a[m] - b[m];
        ASSERT_NEAR(y0, direct[2 * m], tolerance) << "even output sample " << m;
        ASSERT_NEAR(y1, direct[2 * m + 1], tolerance) << "odd output sample " << m;
    }
}

std::string convert(const ScratchFolder& folder, const std::string& direct_text) {
    write_file(folder / "in.txt", direct_text);
    const ProcessResult result = run_program({"in.txt", "out.txt"}, folder.path());
    EXPECT_EQ(result.status, 0);
    return read_file(folder / "out.txt");
}

TEST(SameFilter, ShippedLowpass) {
    ScratchFolder folder;
    const std::string direct = read_file(fs::path(TAPSPLIT_EXAMPLES) / "lowpass64.txt");
    expect_same_filter(direct, convert(folder, direct));
}

TEST(SameFilter, RandomFiltersOfManyLengthsAndScales) {
    ScratchFolder folder;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> tap(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(-12, 3);
    for (int length : {2, 4, 10, 64, 254, 1000}) {
        SCOPED_TRACE(length);
        std::string direct;
        for (int k = 0; k < length; ++k) {
            char text[40];
            std::snprintf(text, sizeof text, "%.17g\n", std::ldexp(tap(random), scale(random)));
            direct += text;
        }
        expect_same_filter(direct, convert(folder, direct));
    }
}

}  // namespace
}  // namespace tapsplit::testing
