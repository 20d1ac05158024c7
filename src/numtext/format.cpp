// The exponent-form text of a double: sixteen digits by scaling with 64-bit
// significands and a fixed bias, then ten digits by the eleventh alone. The
// two roundings are deliberate: files written this way must come out the same.
#include <bit>
#include <cstdint>
#include <cstring>

#include "numtext/numtext.hpp"
#include "numtext/powers_of_ten.hpp"
#include "numtext/reference.hpp"
#include "numtext/sixteen_digits.hpp"

namespace tapsplit {
namespace {

// The bias added before the sixteen digits are cut off, in units of 2^-64.
constexpr std::uint64_t digit_bias = 922;
constexpr std::uint64_t ten_to_the_6 = 1000000;
constexpr std::uint64_t ten_to_the_9 = 1000000000;
constexpr std::uint64_t ten_to_the_10 = 10000000000;
constexpr std::uint64_t ten_to_the_16 = 10000000000000000;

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

UnitScaling scale_to_unit(Extended magnitude) {
    // The estimate is k or k - 1, where 10^(k-1) <= magnitude < 10^k.
    const std::int64_t biased = magnitude.exponent + 16383;
    const std::int64_t top_bits = static_cast<std::int64_t>(magnitude.significand >> 56);
    int estimate =
        static_cast<int>(((19728 * biased + 77 * (biased >> 8) + 154 * top_bits - 4852) >> 16) - 4931);
    Extended t = scale_by_power_of_ten(magnitude, -estimate);

    // From 1 - 922 * 2^-64 up the estimate was k - 1.
    if (t.exponent >= 0 || (t.exponent == -1 && t.significand >= 0 - digit_bias)) {
        ++estimate;
        t = multiply(t, negative_powers_of_ten[0]);
    }
    return {t, estimate};
}

std::uint64_t sixteen_digits(Extended t) {
    // t + bias as a multiple of 2^-72 (t >= 1/16 keeps it whole), times 10^16.
    const int scale = 8 - (-1 - t.exponent);
    const uint128 fraction = (static_cast<uint128>(t.significand) << scale) + (digit_bias << 8);
    return high_half((fraction * ten_to_the_16) >> 8);
}

std::size_t reference_format_coefficient(double value, char* out) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    if ((bits << 1) == 0) return put_text(out, false, "0.000000000", 0);
    if (((bits >> 52) & 0x7FF) == 0x7FF) return put_text(out, negative, "1.#INF00000", 0);  // a NaN too

    Extended magnitude = extended_from_double(value);
    magnitude.negative = false;
    const UnitScaling scaled = scale_to_unit(magnitude);

    // The eleventh digit alone decides the rounding to ten.
    const std::uint64_t ten_digits = (sixteen_digits(scaled.t) + ten_to_the_6 / 2) / ten_to_the_6;
    return write_ten_digits(out, negative, ten_digits, scaled.exponent);
}

std::size_t write_ten_digits(char* out, bool negative, std::uint64_t ten_digits, int exponent) {
    --exponent;  // of the first digit
    if (ten_digits == ten_to_the_10) {
        ten_digits = ten_to_the_9;
        ++exponent;
    }
    char mantissa[11];
    mantissa[0] = static_cast<char>('0' + ten_digits / ten_to_the_9);
    mantissa[1] = '.';
    put_nine_digits(mantissa + 2, static_cast<std::uint32_t>(ten_digits % ten_to_the_9));
    return put_text(out, negative, mantissa, exponent);
}

}  // namespace tapsplit
