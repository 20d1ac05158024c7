// The pieces of the response in-process: the points of the unit circle, the
// decibels, the reading of a radix-2 line, the rebuilt structure and the
// responses of filters whose response is known in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <tapsplit/numtext.hpp>
#include "check/decibels.hpp"
#include "check/double_double.hpp"
#include "check/radix2_values.hpp"
#include "check/rebuilt_structure.hpp"
#include "check/response.hpp"
#include "check/unit_circle.hpp"

namespace tapsplit::check {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

std::uint64_t bits_of(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

DoubleDouble whole(const SplitDouble& part, double low) { return fast_two_sum(part.value, low); }

TEST(UnitCircle, PointsAreOnTheCircleToAbout100Bits) {
    for (const std::size_t m : {1U, 2U, 3U, 4U, 6U, 7U, 12U, 128U, 4094U, 30000U}) {
        SCOPED_TRACE(m);
        const std::vector<CirclePoint> points = unit_circle(m);
        ASSERT_EQ(points.size(), m);
        for (std::size_t j = 0; j < m; ++j) {
            const DoubleDouble re = whole(points[j].re, points[j].re_low);
            const DoubleDouble im = whole(points[j].im, points[j].im_low);
            const DoubleDouble one = re * re + im * im;
            ASSERT_LT(std::fabs((one - DoubleDouble{1, 0}).hi), 1e-30) << "point " << j;
            // The library's cosine of a rounded angle is within a few units
            // of the last place of the point's double part.
            const double angle = 2 * 3.14159265358979323846 * static_cast<double>(j) / static_cast<double>(m);
            ASSERT_NEAR(re.hi, std::cos(angle), 4e-15) << "point " << j;
            ASSERT_NEAR(im.hi, -std::sin(angle), 4e-15) << "point " << j;
            // e^(-2 pi i (M - j) / M) is the conjugate of point j, to the last bit.
            if (j > 0) {
                ASSERT_EQ(points[m - j].re.value, re.hi) << "point " << j;
                ASSERT_EQ(points[m - j].im.value, -im.hi) << "point " << j;
            }
        }
    }
}

TEST(UnitCircle, KnownPointsAreExact) {
    struct Case {
        std::size_t m;
        std::size_t j;
        double re;
        double im;
    };
    // cos(pi/3) and sin(pi/6) come from the series, the rest from the
    // reduction to an eighth of the circle.
    const Case cases[] = {{4, 0, 1, 0},     {4, 1, 0, -1},      {4, 2, -1, 0},      {4, 3, 0, 1},
                          {6, 1, 0.5, NAN}, {12, 1, NAN, -0.5}, {12, 5, NAN, -0.5}, {6, 2, -0.5, NAN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.j) + " of " + std::to_string(c.m));
        const CirclePoint point = unit_circle(c.m)[c.j];
        if (!std::isnan(c.re)) {
            EXPECT_EQ(point.re.value, c.re);
            EXPECT_LT(std::fabs(point.re_low), 1e-31);
        }
        if (!std::isnan(c.im)) {
            EXPECT_EQ(point.im.value, c.im);
            EXPECT_LT(std::fabs(point.im_low), 1e-31);
        }
    }
}

TEST(Decibels, AgreesWithTheLibrarysLogarithm) {
    EXPECT_EQ(decibels(0), -infinity);
    EXPECT_EQ(bits_of(decibels(1)), bits_of(0.0));
    EXPECT_NEAR(decibels(10), 20, 1e-14);
    EXPECT_NEAR(decibels(0.5), -6.0205999132796239, 1e-14);
    std::mt19937_64 random(20);
    std::uniform_real_distribution<double> mantissa(0.5, 1.0);
    std::uniform_int_distribution<int> exponent(-1073, 1023);
    for (int i = 0; i < 100000; ++i) {
        const double ratio = std::ldexp(mantissa(random), exponent(random));
        const double expected = 20 * std::log10(ratio);
        ASSERT_NEAR(decibels(ratio), expected, 1e-15 * std::fabs(expected) + 1e-14) << ratio;
    }
    EXPECT_NEAR(decibels(std::numeric_limits<double>::denorm_min()), 20 * std::log10(4.9406564584124654e-324),
                1e-11);
}

TEST(Radix2Value, ReadsEachLineAsDspCodeWould) {
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"2.500000000e-001 \r\n", true, 0.25},
        {"-2.500000000e-001 \r\n", true, -0.25},
        {"1.#INF00000e+000 \r\n", true, infinity},
        {"-1.#INF00000e+000 \r\n", true, -infinity},
        {"0.000000000e+000 \r\n", true, 0},
        {"6.090224875e-001\n", true, 0.6090224875},  // correctly rounded, LF alone
        {"  \t3.0", true, 3},
        {"+1", true, 1},
        {"1e5", true, 1e5},
        {".5", true, 0.5},
        {"inf", true, infinity},
        {"1.797693135e+308 \r\n", true, infinity},  // rounded up past the largest double
        {"1e-400", true, 0},
        {"4.940656458e-324", true, 4.9406564584124654e-324},
        {"", false, 0},
        {" \r\n", false, 0},
        {"nan", false, 0},
        {"1.0 2.0", false, 0},
        {"1,5", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {"0x10", false, 0},
        {"1.#INF", false, 0},
        {"\x1b[2J", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -7;
        ASSERT_EQ(radix2_value(c.text, std::strlen(c.text), value), c.number);
        if (c.number) {
            EXPECT_EQ(bits_of(value), bits_of(c.value));
        }
    }
}

TEST(Radix2Value, TheExactPathReadsTheWritersFormAsTheFullReadingDoes) {
    struct Case {
        const char* text;
        bool exact;
    };
    const Case cases[] = {
        {"1.234567890e-001", true},
        {"-1.234567890e-001", true},
        {"0.000000000e+000", true},
        {"-0.000000000e+000", true},
        {"9.999999999e+028", true},
        {"1.000000000e-010", true},
        {"1.000000000e+029", false},  // beyond the exact powers
        {"1.000000000e-011", false},
        {"1.#INF00000e+000", false},
        {"+1.234567890e-001", false},
        {" 1.234567890e-001", false},
        {"1.234567890e-001 ", false},
        {"1.23456789e-001", false},
        {"1.234567890E-001", false},
        {"1,234567890e-001", false},
        {"1.234567890e-01", false},
        {"", false},
        // Each place of the form holding something else: a digit's place, the
        // point's, the letter's, the sign's.
        {"a.234567890e-001", false},
        {"1:234567890e-001", false},
        {"1.2345/7890e-001", false},
        {"1.234567:90e-001", false},
        {"1.23456789#e-001", false},
        {"1.234567890d-001", false},
        {"1.234567890e*001", false},
        {"1.234567890e,001", false},
        {"1.234567890e-0:1", false},
        {"1.234567890e-00\xb1", false},
        {"1.234567890e+-01", false},
        {"1.2345678901-001", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double exact = -7;
        ASSERT_EQ(exact_radix2_value(c.text, std::strlen(c.text), exact), c.exact);
        if (!c.exact) continue;
        double full = -7;
        ASSERT_TRUE(radix2_value(c.text, std::strlen(c.text), full));
        EXPECT_EQ(bits_of(exact), bits_of(full));
    }

    // Every text the writer writes, over the whole range of exponents.
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> significand(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    int exact_count = 0;
    for (int i = 0; i < 200000; ++i) {
        const double value = significand(random) * std::pow(10.0, exponent(random));
        char text[max_coefficient_text];
        const std::size_t length = format_coefficient(value, text);
        SCOPED_TRACE(std::string(text, length));
        double full = -7;
        ASSERT_TRUE(radix2_value(text, length, full));
        double exact = -7;
        if (!exact_radix2_value(text, length, exact)) continue;
        ++exact_count;
        ASSERT_EQ(bits_of(exact), bits_of(full));
    }
    EXPECT_GT(exact_count, 50000);
}

TEST(RebuiltStructure, ExactSectionsAddNothingAndAThirdSectionMovesOnlyTheOddOutputs) {
    const std::vector<double> source{0.5, -0.25, 0.125, 2};
    std::vector<double> sections{0.5, 0.125, -0.25, 2, 0.25, 2.125};
    RebuiltDifference difference = rebuilt_difference(source, sections);
    EXPECT_EQ(difference.even_outputs, std::vector<double>(4, 0.0));
    EXPECT_EQ(difference.odd_outputs, std::vector<double>(4, 0.0));
    EXPECT_EQ(largest_coefficient_difference(source, sections).line, 0U);

    sections[5] = 2.25;  // the second pair sum, 1/8 too large
    difference = rebuilt_difference(source, sections);
    EXPECT_EQ(difference.even_outputs, std::vector<double>(4, 0.0));
    // y1 = (H01 - H1) x0 + (H01 - H0) x1: both of the pair's places move.
    EXPECT_EQ(difference.odd_outputs, (std::vector<double>{0, 0, 0.125, 0.125}));
    const CoefficientDifference largest = largest_coefficient_difference(source, sections);
    EXPECT_EQ(largest.line, 6U);
    EXPECT_DOUBLE_EQ(largest.relative, 0.125 / 2.25);

    sections = {0.5, 0.125, -0.25, 2, 0.25, 2.125};
    sections[3] = 2.5;  // the last odd tap
    difference = rebuilt_difference(source, sections);
    EXPECT_EQ(difference.even_outputs, (std::vector<double>{0, 0, 0, 0.5}));
    EXPECT_EQ(difference.odd_outputs, (std::vector<double>{0, 0, -0.5, 0}));
}

// Each output's distance from the source as the double-double difference
// a - b - c rounded once, for values of every size and sign, zeros of both
// signs and values at the top of the range included.
TEST(RebuiltStructure, DifferencesAreTheDoubleDoubleDifferences) {
    const auto by_double_double = [](double a, double b, double c) {
        return (two_sum(a, -b) + DoubleDouble{-c, 0}).hi;
    };
    constexpr double big = std::numeric_limits<double>::max();
    const std::vector<double> edges{0.0,
                                    -0.0,
                                    1.0,
                                    -1.0,
                                    0x1p1000,
                                    -0x1p1000,
                                    std::nextafter(0x1p1000, 0.0),
                                    big,
                                    -big,
                                    std::numeric_limits<double>::denorm_min(),
                                    0.1,
                                    -0.30000000000000004};
    std::mt19937_64 random(23);
    std::uniform_int_distribution<int> exponent(-1074, 1023);
    const auto any_double = [&] {
        const double value = std::ldexp(static_cast<double>(random() >> 11), exponent(random) - 53);
        return (random() & 1) != 0 ? value : -value;
    };
    for (int round = 0; round < 4000; ++round) {
        // Two taps and the three lines made from them, each an edge, any
        // double, or a neighbour of a tap, as a written text's value is.
        double values[5];
        for (double& value : values)
            value = (random() % 4 == 0) ? edges[random() % edges.size()] : any_double();
        if (random() % 2 == 0) values[2] = std::nextafter(values[0], values[2]);
        if (random() % 2 == 0) values[3] = std::nextafter(values[1], values[3]);
        const std::vector<double> source{values[0], values[1]};
        const std::vector<double> sections{values[2], values[3], values[4]};
        const RebuiltDifference difference = rebuilt_difference(source, sections);
        const double expected[4] = {by_double_double(sections[0], source[0], 0),
                                    by_double_double(sections[1], source[1], 0),
                                    by_double_double(sections[2], sections[1], source[0]),
                                    by_double_double(sections[2], sections[0], source[1])};
        const double got[4] = {difference.even_outputs[0], difference.even_outputs[1],
                               difference.odd_outputs[0], difference.odd_outputs[1]};
        for (int k = 0; k < 4; ++k) {
            // Two NaNs are the same outcome, whatever their bits.
            if (std::isnan(expected[k]) && std::isnan(got[k])) continue;
            ASSERT_EQ(bits_of(got[k]), bits_of(expected[k]))
                << "output " << k << " of " << values[0] << " " << values[1] << " " << values[2] << " "
                << values[3] << " " << values[4];
        }
    }
}

// The relative coefficient difference as its definition reads, both values
// divided by the larger magnitude: the largest one taken, the first of equals.
TEST(RebuiltStructure, CoefficientDifferenceIsBothQuotientsDifference) {
    const auto by_definition = [](double a, double b) {
        if (a == b) return 0.0;
        const double larger = std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(a / larger - b / larger);
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    constexpr double big = std::numeric_limits<double>::max();
    std::vector<double> values{0.0,         -0.0,       1.0, -1.0, 0.5, 3.0,  -3.0, tiny,
                               -tiny,       1e-310,     big, -big, inf, -inf, 0.1,  0.30000000000000004,
                               1 + 0x1p-52, 1 - 0x1p-53};
    std::mt19937_64 random(17);
    std::uniform_int_distribution<int> exponent(-1074, 1023);
    for (int i = 0; i < 400; ++i) {
        const double value = std::ldexp(static_cast<double>(random() >> 11), exponent(random) - 53);
        values.push_back(i % 2 == 0 ? value : -value);
        // A neighbour, as a written text's value lies beside the writer's.
        values.push_back(std::nextafter(values.back(), i % 3 == 0 ? inf : -inf));
    }
    for (const double a : values) {
        for (const double b : values) {
            const double expected = by_definition(a, b);
            CoefficientDifference difference;
            difference.take(a, b, 1);
            // A NaN (two infinities of either sign) is taken by no comparison.
            const double taken = expected > 0 ? expected : 0.0;
            ASSERT_EQ(bits_of(difference.relative), bits_of(taken)) << a << " " << b;
            ASSERT_EQ(difference.line, expected > 0 ? 1U : 0U) << a << " " << b;
        }
    }
}

// Lines taken one after another keep the first of the largest differences,
// as the definition finds it line by line.
TEST(RebuiltStructure, LargestCoefficientDifferenceOverManyLines) {
    const auto by_definition = [](double a, double b) {
        if (a == b) return 0.0;
        const double larger = std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(a / larger - b / larger);
    };
    std::mt19937_64 random(29);
    for (int file = 0; file < 300; ++file) {
        // Texts of 10 digits against their writers' values, with now and then
        // a line that differs by much more, one of the other sign, a zero,
        // a tiny value or one of equal size; the same difference again.
        const int exponent = static_cast<int>(random() % 600) - 300;
        CoefficientDifference taken;
        double largest = 0;
        std::uint64_t largest_line = 0;
        double last_written = 1;
        double last_in_file = 1;
        for (std::uint64_t line = 1; line <= 2000; ++line) {
            double written = std::ldexp(static_cast<double>(random() >> 11), exponent - 53);
            if (random() % 2 == 0) written = -written;
            double in_file =
                written *
                (1 + static_cast<double>(static_cast<std::int64_t>(random() % 2001) - 1000) * 1e-13);
            switch (random() % 40) {
                case 0:
                    in_file = written * (1 + static_cast<double>(random() % 1000) * 1e-9);
                    break;
                case 1:
                    in_file = -in_file;
                    break;
                case 2:
                    in_file = 0;
                    break;
                case 3:
                    written = in_file = std::ldexp(1.0, -1040);
                    break;
                case 4:
                    in_file = std::nextafter(written, 0.0);
                    break;
                case 5:
                    written = last_written;
                    in_file = last_in_file;
                    break;
                default:
                    break;
            }
            // A third of the files differ by a few units in the last place
            // alone, where the largest difference stays near the rounding.
            if (file % 3 == 0) {
                in_file = written;
                for (std::uint64_t step = random() % 4; step > 0; --step)
                    in_file = std::nextafter(in_file, (random() & 1) != 0 ? 1e308 : -1e308);
            }
            last_written = written;
            last_in_file = in_file;
            const double difference = by_definition(in_file, written);
            if (difference > largest) {
                largest = difference;
                largest_line = line;
            }
            taken.take(in_file, written, line);
            ASSERT_EQ(bits_of(taken.relative), bits_of(largest)) << "file " << file << " line " << line;
            ASSERT_EQ(taken.line, largest_line) << "file " << file << " line " << line;
        }
    }
}

std::vector<double> decibels_of(const std::vector<double>& magnitudes) {
    double peak = 0;
    for (const double m : magnitudes) peak = std::fmax(peak, m);
    std::vector<double> db;
    db.reserve(magnitudes.size());
    for (const double m : magnitudes) db.push_back(m == 0 ? -infinity : 20 * std::log10(m / peak));
    return db;
}

void expect_near(const std::vector<double>& got, const std::vector<double>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        if (std::isinf(expected[k])) {
            EXPECT_EQ(got[k], expected[k]) << "point " << k;
        } else {
            EXPECT_NEAR(got[k], expected[k], 1e-12) << "point " << k;
        }
    }
}

TEST(Responses, FiltersOfKnownResponse) {
    const double root3 = std::sqrt(3.0);
    struct Case {
        const char* name;
        std::vector<double> taps;
        std::size_t points;
        std::vector<double> magnitudes;
    };
    const Case cases[] = {
        // 1 + z^-1: 2 |cos(pi f)| at f = 0, 1/6, 1/3, 1/2, a true zero at the end.
        {"two equal taps", {1, 1}, 4, {2, root3, 1, 0}},
        {"the same, tiny", {0x1p-1000, 0x1p-1000}, 4, {2, root3, 1, 0}},
        {"the same, huge", {1e308, 1e308}, 4, {2, root3, 1, 0}},
        // Longer than the four points of the circle: tap 4 meets tap 0's point.
        {"folded", {1, 2, 3, 4, 5}, 3, {15, std::sqrt(13.0), 3}},
        {"folded onto nothing but ones", {1, 0, 0, 0, 1, 0, 0, 0, 1}, 3, {3, 3, 3}},
        {"a single tap", {-0.5}, 2, {0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Responses responses = compute_responses(c.taps, nullptr, c.points);
        expect_near(responses.source_db, decibels_of(c.magnitudes));
        EXPECT_TRUE(responses.rebuilt_db.empty());
    }
    // A power of two changes no bit of the relative response.
    const std::vector<double> taps{0.3, -0.7, 0.11, 0.9, -0.2};
    std::vector<double> scaled;
    scaled.reserve(taps.size());
    for (const double tap : taps) scaled.push_back(std::ldexp(tap, -900));
    const Responses plain = compute_responses(taps, nullptr, 257);
    const Responses small = compute_responses(scaled, nullptr, 257);
    for (std::size_t k = 0; k < 257; ++k) ASSERT_EQ(bits_of(plain.source_db[k]), bits_of(small.source_db[k]));
}

TEST(Responses, RebuiltStructureFollowsItsOutputs) {
    // 1 + z^-1 whose odd outputs follow 1.5 (1 + z^-1) and its even ones the
    // source: at the tone's own frequency the structure gives the mean of the
    // two, 1.25 (1 + z^-1), and the difference is the odd outputs' 0.5 (1 + z^-1).
    const std::vector<double> source{1, 1};
    RebuiltDifference difference{{0, 0}, {0.5, 0.5}};
    const Responses responses = compute_responses(source, &difference, 3);
    expect_near(responses.source_db, decibels_of({2, std::sqrt(2.0), 0}));
    const double peak = 2;
    expect_near(responses.rebuilt_db,
                {20 * std::log10(2.5 / peak), 20 * std::log10(1.25 * std::sqrt(2.0) / peak), -infinity});
    expect_near(responses.difference_db,
                {20 * std::log10(1 / peak), 20 * std::log10(0.5 * std::sqrt(2.0) / peak), -infinity});
}

// The fast transform against the sums of the definition in long double, on
// grids whose half period is a power of two, odd, prime or neither, and taps
// fewer than, as many as and more than the period (folded).
TEST(Responses, FastTransformGivesTheDefinitionsSums) {
    std::mt19937_64 random(20);
    std::uniform_real_distribution<double> tap(-1, 1);
    for (const std::size_t points : {2U, 3U, 4U, 5U, 6U, 9U, 12U, 17U, 33U, 48U, 100U, 257U}) {
        const std::size_t m = 2 * (points - 1);
        for (const std::size_t count : {std::size_t{1}, std::size_t{7}, m - 1, m, 3 * m + 5}) {
            if (count == 0) continue;
            SCOPED_TRACE(std::to_string(points) + " points, " + std::to_string(count) + " taps");
            std::vector<double> taps(count);
            for (double& t : taps) t = tap(random);
            const Responses responses = compute_responses(taps, nullptr, points);
            const long double pi = 3.141592653589793238462643383279502884L;
            std::vector<long double> magnitudes(points);
            long double peak = 0;
            for (std::size_t k = 0; k < points; ++k) {
                long double re = 0;
                long double im = 0;
                for (std::size_t n = 0; n < count; ++n) {
                    const long double angle = 2 * pi * static_cast<long double>(k * n % m) / m;
                    re += taps[n] * std::cos(angle);
                    im -= taps[n] * std::sin(angle);
                }
                magnitudes[k] = std::sqrt(re * re + im * im);
                peak = std::fmax(peak, magnitudes[k]);
            }
            for (std::size_t k = 0; k < points; ++k) {
                const long double got = peak * std::pow(10.0L, responses.source_db[k] / 20);
                ASSERT_NEAR(static_cast<double>(got / peak), static_cast<double>(magnitudes[k] / peak), 1e-13)
                    << "point " << k;
            }
        }
    }
}

// The summary's figure, from transforms in double, is the table's largest
// difference to far better than the tenth of a dB it is shown to.
TEST(Responses, SummarysLargestDifferenceIsTheTables) {
    std::mt19937_64 random(21);
    std::uniform_real_distribution<double> tap(-1, 1);
    for (const std::size_t points : {2U, 3U, 17U, 100U, 2048U}) {
        for (const std::size_t count : {2U, 64U, 4096U}) {
            SCOPED_TRACE(std::to_string(points) + " points, " + std::to_string(count) + " taps");
            std::vector<double> taps(count);
            RebuiltDifference difference{std::vector<double>(count), std::vector<double>(count)};
            for (std::size_t n = 0; n < count; ++n) {
                taps[n] = tap(random);
                difference.even_outputs[n] = 1e-10 * tap(random);
                difference.odd_outputs[n] = 1e-10 * tap(random);
            }
            const Responses responses = compute_responses(taps, &difference, points);
            double largest = -infinity;
            for (const double db : responses.difference_db) largest = std::fmax(largest, db);
            EXPECT_NEAR(largest_difference_db(taps, difference, points), largest, 1e-9);
        }
    }
}

}  // namespace
}  // namespace tapsplit::check
