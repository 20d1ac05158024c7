// The exponent-form text of a double: its sixteen-digit form rounded again to
// ten digits, by the eleventh alone. Both roundings are part of the file format
// (docs/numbers.md).
#include <bit>
#include <cstdint>
#include <cstring>

#include <tapsplit/numtext.hpp>
#include "numtext/ieee754.hpp"
#include "numtext/reference.hpp"
#include "numtext/sixteen_digits.hpp"
#include "numtext/small_powers_of_ten.hpp"

namespace tapsplit {
namespace {

constexpr auto digit_pairs = [] {
    struct {
        char text[200];
    } t{};
    for (std::size_t i = 0; i < 100; ++i) {
        t.text[2 * i] = static_cast<char>('0' + i / 10);
        t.text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

void put_pair(char* out, std::uint32_t n) { std::memcpy(out, &digit_pairs.text[std::size_t{2} * n], 2); }

// Nine digits, leading zeros included.
void put_nine_digits(char* out, std::uint32_t n) {
    const std::uint32_t high = n / 10000;  // five digits
    const std::uint32_t low = n % 10000;
    out[0] = static_cast<char>('0' + high / 10000);
    put_pair(out + 1, high / 100 % 100);
    put_pair(out + 3, high % 100);
    put_pair(out + 5, low / 100);
    put_pair(out + 7, low % 100);
}

std::size_t put_text(char* out, bool negative, const char* mantissa, int exponent) {
    char* p = out;
    if (negative) *p++ = '-';
    std::memcpy(p, mantissa, 11);
    p[11] = 'e';
    p[12] = exponent < 0 ? '-' : '+';
    const std::uint32_t magnitude = static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent);
    p[13] = static_cast<char>('0' + magnitude / 100);
    put_pair(p + 14, magnitude % 100);
    return static_cast<std::size_t>(p + 16 - out);
}

}  // namespace

std::size_t reference_format_coefficient(double value, char* out) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = ieee754::sign_of(bits);
    if ((bits << 1) == 0) return put_text(out, false, "0.000000000", 0);
    if (ieee754::exponent_field(bits) == ieee754::exponent_field_max)
        return put_text(out, negative, "1.#INF00000", 0);  // a NaN too

    Extended magnitude = extended_from_double(value);
    magnitude.negative = false;
    const UnitScaling scaled = scale_to_unit(magnitude);

    // The eleventh digit alone decides the rounding to ten.
    const std::uint64_t ten_digits = (sixteen_digits(scaled.t) + ten_to_the(6) / 2) / ten_to_the(6);
    return write_ten_digits(out, negative, ten_digits, scaled.exponent);
}

std::size_t write_ten_digits(char* out, bool negative, std::uint64_t ten_digits, int exponent) {
    --exponent;  // of the first digit
    if (ten_digits == ten_to_the(10)) {
        ten_digits = ten_to_the(9);
        ++exponent;
    }
    char mantissa[11];
    mantissa[0] = static_cast<char>('0' + ten_digits / ten_to_the(9));
    mantissa[1] = '.';
    put_nine_digits(mantissa + 2, static_cast<std::uint32_t>(ten_digits % ten_to_the(9)));
    return put_text(out, negative, mantissa, exponent);
}

}  // namespace tapsplit
