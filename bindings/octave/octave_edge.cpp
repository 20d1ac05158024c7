/*
 * Takes file name arguments out of an Octave argument list and turns failures into Octave errors
 * with tapsplit identifiers. A caller first gets its name through file_name, then runs the
 * converter's code, and hands a failed conversion to raise_problem or a system error number to
 * raise_io. No state is kept here: a message is made from the arguments alone. Control does not
 * come back from an error, because error_with_id unwinds to the interpreter.
 */
#include "octave_edge.hpp"

#include <cstring>

#include "core/limits.hpp"

namespace tapsplit::octave_edge {
namespace {

// Octave counts from 1.
std::string element_name(std::size_t index, std::size_t count) {
    return frontend::element_name(index, count, frontend::Indexing::from_one);
}

}  // namespace

std::string file_name(const octave_value_list& args, int position, const char* function) {
    // position counts from 1, as the message does, while the list counts from 0: position 1 reads
    // args(0). The callers check the length of args first.
    const octave_value& value = args(position - 1);
    // A char matrix of several rows is a string to Octave too, so the rows are checked apart. An
    // empty '' has no more than one row and passes.
    if (!value.is_string() || value.rows() > 1) {
        error_with_id("tapsplit:not_file_name", "%s: argument %d must be a file name (a string)", function,
                      position);
    }
    return value.string_value();
}

void raise_problem(const char* function, const frontend::Conversion& conversion, const frontend::Taps& taps) {
    const std::string says = frontend::converter_says(conversion);
    const char* f = function;
    // No case needs a break after its error, since error_with_id does not return.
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
        case frontend::Problem::overflow:
            error_with_id(
                "tapsplit:overflow",
                "%s: %s, overflows the double range; tapsplit stops there: %s, and nothing is written", f,
                frontend::overflow_pair_text(conversion, taps, frontend::Indexing::from_one).c_str(),
                says.c_str());
        // These two go on to the general error below, so that the function keeps its promise not
        // to return even when it is called for a conversion without a refusal of its own.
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
