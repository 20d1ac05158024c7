/*
 * Checks the classifier of coefficient texts from two sides. A table of fixed texts pins the form
 * expected for each, with near misses that must come out as none. A second test feeds the
 * classifier what format_coefficient produces for chosen doubles, so the writer and the recogniser
 * cannot drift apart on those values.
 */
#include "core/written_form.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include <tapsplit/numtext.hpp>

namespace tapsplit {
namespace {

class WrittenFormCase : public testing::TestWithParam<std::tuple<const char*, WrittenForm>> {};

TEST_P(WrittenFormCase, IsRecognised) {
    const auto& [text, form] = GetParam();
    EXPECT_EQ(written_form(text), form) << text;
}

// The finite texts have nine decimals and a three-digit exponent; the near misses with eight or
// ten decimals give none. 9.999999999e+308 counts as finite although it exceeds the largest
// double, about 1.797693135e+308, so the upper limit lies in the exponent, not the value.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrittenFormCase,
    testing::Values(
        std::tuple{"-1.230000000e-002", WrittenForm::finite},
        std::tuple{"9.999999999e+308", WrittenForm::finite},
        std::tuple{"4.940656458e-324", WrittenForm::finite},
        std::tuple{"0.000000000e+000", WrittenForm::zero},
        std::tuple{"1.#INF00000e+000", WrittenForm::infinity},
        std::tuple{"-1.#INF00000e+000", WrittenForm::infinity},
        // No sign on zero, no leading 0 on any other number.
        std::tuple{"-0.000000000e+000", WrittenForm::none}, std::tuple{"0.500000000e+000", WrittenForm::none},
        // Exponents no double reaches.
        std::tuple{"1.000000000e+309", WrittenForm::none}, std::tuple{"1.000000000e-325", WrittenForm::none},
        // Lengths, signs and digits out of place.
        std::tuple{"1.23000000e-002", WrittenForm::none}, std::tuple{"1.2300000000e-002", WrittenForm::none},
        std::tuple{"+1.230000000e-002", WrittenForm::none}, std::tuple{"1.230000000E-002", WrittenForm::none},
        std::tuple{"1.23000000xe-002", WrittenForm::none}, std::tuple{"1.230000000e-0x2", WrittenForm::none},
        std::tuple{"1.230000000e 002", WrittenForm::none}, std::tuple{"1,230000000e-002", WrittenForm::none},
        std::tuple{"1.#INF00000e+001", WrittenForm::none}, std::tuple{"1.#IND00000e+000", WrittenForm::none},
        std::tuple{"", WrittenForm::none}, std::tuple{"-", WrittenForm::none}));

// Whatever the writer writes is in its form, and a sign only on nonzero numbers.
TEST(WrittenForm, HoldsEveryTextTheWriterWrites) {
    // The last two products overflow to plus and minus infinity. -0.0 must lose its sign in
    // writing, since the table above expects none for -0.000000000e+000.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             1e-300,
                             4.9406564584124654e-324,
                             1.7976931348623157e308,
                             -2.2250738585072014e-308,
                             0.1,
                             123456.789,
                             1e308 * 10.0,
                             -1e308 * 10.0};
    for (const double value : values) {
        char text[max_coefficient_text];
        // The returned length bounds the string because the writer adds no terminating zero byte.
        const std::string written(text, format_coefficient(value, text));
        EXPECT_NE(written_form(written), WrittenForm::none) << written;
    }
}

}  // namespace
}  // namespace tapsplit
