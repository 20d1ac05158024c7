// The exponent-form text: any 8 bytes as a double's bit pattern. Every value
// but a NaN gets the fixed layout, and a finite one reads back within the
// ten-digit rounding of the value:
//   |text - value| <= 5e5 + 0.500183 units of the sixteenth digit
// (half a unit of the tenth digit from the second rounding, and the first,
// biased rounding to sixteen digits), with the sixteenth digit's unit at most
// 1e-15 of |value|. The eight roundings to 64 bits on the way (at most four
// factors and four products) add below 5e-19, and reading the text back as a
// long double adds its own epsilon, so
//   |back - value| <= |value| * (5.00000500184e-10 + 5e-19 + LDBL_EPSILON).
// Subnormal values are handled alike: the text is read back in the long
// double's wider range, and where long double is only a double the smallest
// subnormal covers the read-back rounding.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <tapsplit/numtext.hpp>
#include "fuzz_check.hpp"

namespace {

constexpr long double ten_digit_bound = 5.00000500184e-10L + 5e-19L + LDBL_EPSILON;

bool digit(char c) { return c >= '0' && c <= '9'; }

// A finite value's text without its sign: d.ddddddddde±ddd.
void check_layout(const char* t) {
    FUZZ_CHECK(digit(t[0]) && t[1] == '.');
    for (int i = 2; i < 11; ++i) FUZZ_CHECK(digit(t[i]));
    FUZZ_CHECK(t[11] == 'e' && (t[12] == '+' || t[12] == '-'));
    FUZZ_CHECK(digit(t[13]) && digit(t[14]) && digit(t[15]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isnan(value)) return 0;

    // Guard bytes after the longest text: nothing is written beyond it.
    char out[tapsplit::max_coefficient_text + 8];
    std::memset(out, '~', sizeof out);
    const std::size_t length = tapsplit::format_coefficient(value, out);
    for (std::size_t i = tapsplit::max_coefficient_text; i < sizeof out; ++i) FUZZ_CHECK(out[i] == '~');

    const bool minus = std::signbit(value) && value != 0;
    FUZZ_CHECK(length == (minus ? 17U : 16U));
    FUZZ_CHECK((out[0] == '-') == minus);
    const std::string text(out, length);
    const char* unsigned_text = out + (minus ? 1 : 0);

    if (std::isinf(value)) {
        FUZZ_CHECK(std::strncmp(unsigned_text, "1.#INF00000e+000", 16) == 0);
        return 0;
    }
    check_layout(unsigned_text);
    if (value == 0) {
        FUZZ_CHECK(text == "0.000000000e+000");
        return 0;
    }
    FUZZ_CHECK(unsigned_text[0] != '0');
    const int exponent = std::atoi(unsigned_text + 12);
    FUZZ_CHECK(exponent >= -324 && exponent <= 308);

    const long double back = std::strtold(text.c_str(), nullptr);
    const long double exact = value;
    const long double allowed = std::fabs(exact) * ten_digit_bound + LDBL_TRUE_MIN;
    FUZZ_CHECK(std::fabs(back - exact) <= allowed);

    // Read back by the converter's own reader, the text lies within one unit
    // in the last place of its correctly rounded double.
    tapsplit::NumberBuffer number;
    FUZZ_CHECK(tapsplit::scan_coefficient(text.c_str(), number) == tapsplit::number_found);
    std::string stored = text;
    if (stored[stored.size() - 4] == '+') stored.erase(stored.size() - 4, 1);
    FUZZ_CHECK(stored == number.text);  // all but the exponent's plus sign
    const double nearest = std::strtod(text.c_str(), nullptr);
    const double own = tapsplit::coefficient_value(number);
    FUZZ_CHECK(own == nearest || own == std::nextafter(nearest, HUGE_VAL) ||
               own == std::nextafter(nearest, -HUGE_VAL));

    // A ten-digit text is a fixed point of the writer in the normal range: the
    // double nearest to it is written with the same digits again.
    if (std::isfinite(nearest) && std::fabs(nearest) >= DBL_MIN) {
        char again[tapsplit::max_coefficient_text];
        const std::size_t again_length = tapsplit::format_coefficient(nearest, again);
        FUZZ_CHECK(std::string(again, again_length) == text);
    }
    return 0;
}
