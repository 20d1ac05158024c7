// One line of the radix-2 coefficient file written straight from the ten
// digits of the text's shortcut: the first digit and the point, the second
// digit, the other eight in one word, and the exponent with the space and the
// CR LF after it as one word from a table. Where the shortcut hands over, and
// for the infinities, the line is the text format_coefficient writes and its tail.
#include <bit>
#include <cstdint>
#include <cstring>

#include <tapsplit/numtext.hpp>
#include "numtext/digit_chunks.hpp"
#include "numtext/fast_paths.hpp"
#include "numtext/ieee754.hpp"
#include "numtext/reference.hpp"

namespace tapsplit {
namespace {

constexpr std::uint64_t ten_to_the_8 = 100000000;
constexpr std::uint64_t ten_to_the_9 = 1000000000;
constexpr std::uint64_t ten_to_the_10 = 10000000000;

// The exponents of the first digit of a finite double that is not zero: from
// the smallest subnormal, 4.940656458e-324, to the largest double, 1.797693135e+308.
constexpr int smallest_written_exponent = -324;
constexpr int largest_written_exponent = 308;
constexpr std::size_t tail_bytes = 8;

// "e-324 \r\n" to "e+308 \r\n", eight bytes each.
struct ExponentTails {
    char text[(largest_written_exponent - smallest_written_exponent + 1) * tail_bytes];
};
constexpr ExponentTails make_exponent_tails() {
    ExponentTails t{};
    for (int e = smallest_written_exponent; e <= largest_written_exponent; ++e) {
        char* tail = t.text + static_cast<std::size_t>(e - smallest_written_exponent) * tail_bytes;
        const int magnitude = e < 0 ? -e : e;
        tail[0] = 'e';
        tail[1] = e < 0 ? '-' : '+';
        tail[2] = static_cast<char>('0' + magnitude / 100);
        tail[3] = static_cast<char>('0' + magnitude / 10 % 10);
        tail[4] = static_cast<char>('0' + magnitude % 10);
        tail[5] = ' ';
        tail[6] = '\r';
        tail[7] = '\n';
    }
    return t;
}
constexpr ExponentTails exponent_tails = make_exponent_tails();

constexpr char zero_line[] = "0.000000000e+000 \r\n";

std::size_t line_of_text(std::size_t length, char* out) {
    std::memcpy(out + length, " \r\n", 3);
    return length + 3;
}

}  // namespace

std::size_t format_coefficient_line(double value, char* out) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    if ((bits << 1) == 0) {
        std::memcpy(out, zero_line, sizeof zero_line - 1);
        return sizeof zero_line - 1;
    }
    TenDigits ten{};
    if (!fast_ten_digits(value, ten)) return line_of_text(reference_format_coefficient(value, out), out);

    // As write_ten_digits lays them out: a carry out of the tenth digit moves
    // the exponent on.
    std::uint64_t digits = ten.digits;
    int exponent = ten.exponent - 1;
    if (digits == ten_to_the_10) {
        digits = ten_to_the_9;
        ++exponent;
    }
    char* p = out;
    *p = '-';
    p += ieee754::sign_of(bits);
    const std::uint64_t first = digits / ten_to_the_9;
    const std::uint64_t other_nine = digits - first * ten_to_the_9;
    const std::uint64_t second = other_nine / ten_to_the_8;
    p[0] = static_cast<char>('0' + first);
    p[1] = '.';
    p[2] = static_cast<char>('0' + second);
    store_eight(p + 3,
                eight_digit_characters(static_cast<std::uint32_t>(other_nine - second * ten_to_the_8)));
    std::memcpy(
        p + 11,
        exponent_tails.text + static_cast<std::size_t>(exponent - smallest_written_exponent) * tail_bytes,
        tail_bytes);
    return static_cast<std::size_t>(p + 11 + tail_bytes - out);
}

}  // namespace tapsplit
