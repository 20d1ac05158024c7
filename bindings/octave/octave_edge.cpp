#include "octave_edge.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/limits.hpp"

namespace tapsplit::octave_edge {
namespace {

std::string number_text(double value) {
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return {text, static_cast<std::size_t>(end.ptr - text)};
}

// Octave counts from 1; the element past the taps is the padding.
std::string element_name(std::size_t index, std::size_t count) {
    return index < count ? "h(" + std::to_string(index + 1) + ")" : std::string("the appended 0");
}

}  // namespace

std::string file_name(const octave_value_list& args, int position, const char* function) {
    const octave_value& value = args(position - 1);
    if (!value.is_string() || value.rows() > 1) {
        error_with_id("tapsplit:not_file_name", "%s: argument %d must be a file name (a string)", function,
                      position);
    }
    return value.string_value();
}

void raise_problem(const char* function, const frontend::Conversion& conversion, const frontend::Taps& taps) {
    const std::string says =
        "\"" + conversion.message + "\" (status " + std::to_string(conversion.status) + ")";
    const char* f = function;
    switch (conversion.problem) {
        case frontend::Problem::not_a_number:
            error_with_id("tapsplit:nan", "%s: %s is NaN: fprintf writes 'NaN', which tapsplit refuses: %s",
                          f, element_name(conversion.index, taps.count).c_str(), says.c_str());
        case frontend::Problem::infinity: {
            const char* text = conversion.value > 0 ? "Inf" : "-Inf";
            error_with_id("tapsplit:inf", "%s: %s is %s: fprintf writes '%s', which tapsplit refuses: %s", f,
                          element_name(conversion.index, taps.count).c_str(), text, text, says.c_str());
        }
        case frontend::Problem::odd:
            error_with_id("tapsplit:odd",
                          "%s: %zu taps, an odd count, which tapsplit refuses: %s; %s(filename, h, 'pad') "
                          "appends one 0, which leaves the filter as it is",
                          f, conversion.taps, says.c_str(), f);
        case frontend::Problem::empty:
            error_with_id("tapsplit:empty", "%s: no taps, which tapsplit refuses: %s", f, says.c_str());
        case frontend::Problem::too_many:
            error_with_id("tapsplit:too_many", "%s: %zu taps, more than the %d tapsplit takes: %s", f,
                          conversion.taps, max_taps, says.c_str());
        case frontend::Problem::overflow: {
            const std::size_t first = 2 * conversion.index;
            const double a = first < taps.count ? taps[first] : 0.0;
            const double b = first + 1 < taps.count ? taps[first + 1] : 0.0;
            error_with_id("tapsplit:overflow",
                          "%s: the sum of pair %zu, %s + %s = %s + %s, overflows the double range; tapsplit "
                          "stops there: %s, and nothing is written",
                          f, conversion.index + 1, element_name(first, taps.count).c_str(),
                          element_name(first + 1, taps.count).c_str(), number_text(a).c_str(),
                          number_text(b).c_str(), says.c_str());
        }
        case frontend::Problem::converted:
        case frontend::Problem::other:
            break;
    }
    error_with_id("tapsplit:unexpected", "%s: tapsplit ended unexpectedly: %s", f, says.c_str());
}

void raise_io(const char* function, const char* doing, const std::string& name, int error) {
    error_with_id("tapsplit:io", "%s: cannot %s %s: %s", function, doing, name.c_str(), std::strerror(error));
}

}  // namespace tapsplit::octave_edge
