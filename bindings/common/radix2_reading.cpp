#include "radix2_reading.hpp"

#include <charconv>
#include <limits>
#include <system_error>

#include "check/message_text.hpp"

namespace tapsplit::frontend {
namespace {

constexpr std::string_view infinity_text = "1.#INF00000e+000";
constexpr std::string_view zero_text = "0.000000000e+000";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The finite form: a digit 1 to 9, a point, nine digits, "e", a sign, three
// digits; zero only as zero_text, with no sign.
bool finite_form(std::string_view text) {
    if (text.size() != zero_text.size()) return false;
    if (text[0] < '1' || text[0] > '9') return false;
    if (text[1] != '.' || text[11] != 'e' || (text[12] != '+' && text[12] != '-')) return false;
    for (std::size_t k = 2; k < 11; ++k) {
        if (!is_digit(text[k])) return false;
    }
    return is_digit(text[13]) && is_digit(text[14]) && is_digit(text[15]);
}

// The value of one line's number, or false when it is not a number as the
// converter writes it (or lies beyond the range no such number reaches).
bool line_value(std::string_view number, double& value) {
    const bool negative = !number.empty() && number.front() == '-';
    const std::string_view magnitude = number.substr(negative ? 1 : 0);
    if (magnitude == infinity_text) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (magnitude == zero_text) {
        value = 0;
        return !negative;
    }
    if (!finite_form(magnitude)) return false;
    // The exponents of the values there are, from the smallest subnormal up.
    const int exponent = (magnitude[13] - '0') * 100 + (magnitude[14] - '0') * 10 + (magnitude[15] - '0');
    if (exponent > (magnitude[12] == '-' ? 324 : 308)) return false;
    const std::from_chars_result end = std::from_chars(number.data(), number.data() + number.size(), value);
    if (end.ec == std::errc::result_out_of_range) {
        // Ten digits can lie beyond the largest double (1.797693135e+308 is
        // its text) or below the smallest: correctly rounded, that is an
        // infinity, or a zero, as float() reads it.
        const double beyond = magnitude[12] == '+' ? std::numeric_limits<double>::infinity() : 0.0;
        value = negative ? -beyond : beyond;
        return true;
    }
    return end.ec == std::errc();
}

}  // namespace

bool read_radix2(std::string_view bytes, std::vector<double>& values, Radix2Fault& fault) {
    values.clear();
    values.reserve(bytes.size() / 19);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        double value = 0;
        if (line.empty() || line.back() != ' ' || !line_value(line.substr(0, line.size() - 1), value)) {
            // The line as it stands in the file, its line end included.
            const std::string_view as_read = bytes.substr(start, end + 1 - start);
            check::MessageText text;
            text
                << "not a line tapsplit writes (a number such as -1.230000000e-002, one space, a line end): ";
            text.quoted(as_read.data(), as_read.size());
            fault = {values.size() + 1, check::whole_text(text)};
            return false;
        }
        values.push_back(value);
        start = end + 1;
    }
    if (values.empty()) {
        fault = {0, "no line: tapsplit writes three sections of at least one line each"};
        return false;
    }
    if (values.size() % 3 != 0) {
        check::MessageText text;
        text.number(values.size()) << " lines, not a multiple of three: tapsplit writes three sections of "
                                      "as many lines each (a file it stopped in a pair sum lacks lines)";
        fault = {0, check::whole_text(text)};
        return false;
    }
    return true;
}

}  // namespace tapsplit::frontend
