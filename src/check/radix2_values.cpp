#include "check/radix2_values.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

#include "check/radix2_lines.hpp"
#include "core/byte_source.hpp"
#include "numtext/digit_chunks.hpp"
#include "numtext/small_powers_of_ten.hpp"
#include "numtext/syntax_characters.hpp"

namespace tapsplit::check {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A text the correctly rounded reading finds out of range: an infinity of its
// sign when its magnitude is too large, zero when too small. Which one it is
// only the size tells, so the system's own reading decides just that.
double out_of_range(std::string_view text) {
    char copy[Radix2Line::kept_capacity + 1];
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return std::fabs(std::strtod(copy, nullptr)) >= 1 ? std::numeric_limits<double>::infinity() : 0.0;
}

// The largest power of ten by which the writer's form is read exactly: 10^19,
// the largest in the table of 64-bit powers, is 5^19 2^19, and 5^19 < 2^53.
constexpr int largest_exact_power = 19;

// The exact powers of ten, as doubles.
constexpr auto exact_powers = [] {
    std::array<double, largest_exact_power + 1> powers{};
    for (int k = 0; k <= largest_exact_power; ++k)
        powers[static_cast<std::size_t>(k)] = static_cast<double>(ten_to_the(k));
    return powers;
}();

// Whether every byte of `values` (characters less '0') is a digit's value.
bool all_digits(std::uint64_t values) {
    return (((values + 0x7676767676767676) | values) & 0x8080808080808080) == 0;
}

// The writer's form without its sign, d.ddddddddde+ddd, read where it is
// exact: its ten digits make an integer below 2^53 and 10^k (k <= 19) is a
// double, so the one rounding of their product or quotient is the correct
// rounding of the text. False for any other text or power, which the full
// reading takes. The sixteen characters are read as two words: d.dddddd and
// ddde+ddd, the point, the exponent letter and its sign checked in place
// and every other byte held to a digit at once.
bool exact_exponent_form(std::string_view text, double& magnitude) {
    if (text.size() != 16) return false;
    const std::uint64_t first = load_eight(text.data()) ^ eight_zero_characters;
    const std::uint64_t second = load_eight(text.data() + 8) ^ eight_zero_characters;
    constexpr std::uint64_t point_byte = std::uint64_t{0xFF} << 8;
    constexpr std::uint64_t letter_and_sign = std::uint64_t{0xFFFF} << 24;
    constexpr auto point = static_cast<std::uint64_t>('.' ^ '0') << 8;
    constexpr auto letter = static_cast<std::uint64_t>('e' ^ '0') << 24;
    constexpr auto plus = letter | static_cast<std::uint64_t>('+' ^ '0') << 32;
    constexpr auto minus = letter | static_cast<std::uint64_t>('-' ^ '0') << 32;
    const std::uint64_t marks = second & letter_and_sign;
    if ((first & point_byte) != point || (marks != plus && marks != minus)) return false;
    if (!all_digits(first & ~point_byte) || !all_digits(second & ~letter_and_sign)) return false;
    // The eight digits after the first: six in the first word, two in the second.
    const std::uint64_t middle = value_of_digit_bytes((first >> 16) | (second << 48));
    const std::uint64_t digits = ((first & 0xFF) * 100000000 + middle) * 10 + ((second >> 16) & 0xFF);
    const int exponent =
        static_cast<int>(((second >> 40) & 0xFF) * 100 + ((second >> 48) & 0xFF) * 10 + (second >> 56));
    // The digits stand for digits * 10^(exponent - 9).
    const int power = (marks == minus ? -exponent : exponent) - 9;
    if (power < -largest_exact_power || power > largest_exact_power) return false;
    const double scale = exact_powers[static_cast<std::size_t>(power < 0 ? -power : power)];
    const auto whole = static_cast<double>(digits);
    magnitude = power < 0 ? whole / scale : whole * scale;
    return true;
}

}  // namespace

bool exact_radix2_value(const char* text, std::size_t length, double& value) {
    std::string_view line(text, length);
    const bool negative = !line.empty() && line.front() == '-';
    if (negative) line.remove_prefix(1);
    double magnitude = 0;
    if (!exact_exponent_form(line, magnitude)) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

bool radix2_value(const char* text, std::size_t length, double& value) {
    std::string_view line(text, length);
    while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
    bool negative = false;
    if (!line.empty() && (line.front() == '-' || line.front() == '+')) {
        negative = line.front() == '-';
        line.remove_prefix(1);
    }
    if (line.empty() || line.size() > Radix2Line::kept_capacity || line.front() == '-' || line.front() == '+')
        return false;
    double magnitude = 0;
    if (line == "1.#INF00000e+000") {
        magnitude = std::numeric_limits<double>::infinity();
    } else if (!exact_exponent_form(line, magnitude)) {
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), magnitude);
        if (end != line.data() + line.size()) return false;
        if (error == std::errc::result_out_of_range) {
            magnitude = out_of_range(line);
        } else if (error != std::errc() || std::isnan(magnitude)) {
            return false;
        }
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

namespace {

// The file's lines, from the bytes already read and then from the file.
class Radix2Text {
public:
    Radix2Text(const std::string& read_before, std::FILE* file)
        : text_(read_before), rest_(ByteSource::of_file(file)) {}

    // The next line, its line feed included; false at the end of the file, or
    // when the line is longer than any number's line can be.
    bool next(std::string_view& line) {
        while (true) {
            const std::size_t feed = text_.find('\n', at_);
            const std::size_t end = feed == std::string::npos ? text_.size() : feed + 1;
            if (end - at_ > Radix2Line::kept_capacity) {
                too_long_ = true;
                return false;
            }
            if (feed != std::string::npos || ended_) {
                line = std::string_view(text_).substr(at_, end - at_);
                at_ = end;
                return !line.empty();
            }
            unsigned char block[4096];
            const std::size_t got = rest_.read_some(block, sizeof block);
            text_.append(reinterpret_cast<const char*>(block), got);
            ended_ = got == 0;
        }
    }
    bool too_long() const { return too_long_; }

private:
    std::string text_;
    std::size_t at_ = 0;
    ByteSource rest_;
    bool ended_ = false;
    bool too_long_ = false;
};

}  // namespace

Radix2Values read_radix2_values(std::span<const double> first_lines, const std::string& read_before,
                                std::FILE* file, std::uint64_t expected) {
    Radix2Values read;
    read.values.reserve(static_cast<std::size_t>(expected));
    read.values.assign(first_lines.begin(), first_lines.end());
    read.lines = first_lines.size();
    Radix2Text text(read_before, file);
    std::string_view line;
    while (read.lines <= expected) {
        const bool more = text.next(line);
        if (!more && !text.too_long()) break;
        ++read.lines;
        if (read.lines > expected) break;
        double value = 0;
        if (!more || !radix2_value(line.data(), line.size(), value)) {
            read.reading = Radix2Reading::not_a_number;
            read.line = read.lines;
            return read;
        }
        read.values.push_back(value);
    }
    if (read.lines != expected) read.reading = Radix2Reading::wrong_count;
    return read;
}

}  // namespace tapsplit::check
