#include "check/radix2_values.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

#include "check/radix2_lines.hpp"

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

}  // namespace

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
    } else {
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

Radix2Values read_radix2_values(std::FILE* file, std::uint64_t expected) {
    Radix2Values read;
    read.values.reserve(static_cast<std::size_t>(expected));
    LineCursor cursor(file, 0);
    Radix2Line line;
    while (read.lines <= expected && cursor.next(line)) {
        ++read.lines;
        if (read.lines > expected) break;
        double value = 0;
        if (line.length > line.kept_length || !radix2_value(line.kept, line.kept_length, value)) {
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
