#include "radix2_reading.hpp"

#include <charconv>
#include <limits>
#include <system_error>

#include <tapsplit/numtext.hpp>
#include "check/message_text.hpp"
#include "core/written_form.hpp"

namespace tapsplit::frontend {
namespace {

static_assert(longest_radix2_line == max_coefficient_text + 3);

// The value of one line's number, or false when it is not a number as the
// converter writes it.
bool line_value(std::string_view number, double& value) {
    const WrittenForm form = written_form(number);
    if (form == WrittenForm::none) return false;
    const bool negative = number.front() == '-';
    if (form != WrittenForm::finite) {
        value = form == WrittenForm::zero ? 0.0 : std::numeric_limits<double>::infinity();
        if (negative) value = -value;
        return true;
    }
    const std::from_chars_result end = std::from_chars(number.data(), number.data() + number.size(), value);
    if (end.ec == std::errc::result_out_of_range) {
        // Ten digits can lie beyond the largest double (1.797693135e+308 is
        // its text) or below the smallest: correctly rounded, that is an
        // infinity, or a zero, as float() reads it.
        const double beyond =
            number[number.size() - 4] == '+' ? std::numeric_limits<double>::infinity() : 0.0;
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
        if (values.size() == most_radix2_lines) {
            check::MessageText text;
            text << "more lines than the ";
            text.number(most_radix2_lines) << " of the largest radix-2 file (";
            text.number(static_cast<std::uint64_t>(max_taps)) << " taps)";
            fault = {values.size() + 1, check::whole_text(text)};
            return false;
        }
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
