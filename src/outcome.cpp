/*
 * Turns the way a run ended into its console message and exit status. A constant table holds one
 * row per ending and is indexed directly by the ending's value, so a compile-time check keeps the
 * two in step. The factories build outcomes that carry a name or a piece of a line; reporting
 * prints the row's two texts around it and returns the row's status.
 */
#include "outcome.hpp"

#include <cstdio>
#include <iterator>

#include "console.hpp"

namespace tapsplit {
namespace {

enum class Stream : unsigned char { none, out, err };

// The message of an ending is `before`, then the ending's text (a name or a
// line piece) for those that carry one, then `after`.
struct Row {
    Ending kind;
    int status;
    Stream stream;
    std::string_view before;
    std::string_view after;
};

constexpr std::string_view usage_text =
    "USAGE:\ttapsplit <direct coeff src file>  <rad-2 FIR coeff dest. file> \n"
    "    This routine converts direct FIR coefficients into  \n"
    "    radix-2 FIR coefficients for POLYDUO. \n";

// Every way a run ends, in the order of Ending: status, stream, message.
constexpr Row table[] = {
    {Ending::usage, 1, Stream::out, usage_text, ""},
    {Ending::cannot_open, 1, Stream::err, "Error opening ", "\n"},
    {Ending::no_number, 1, Stream::err, "Error: flt pnt number not found:\n       line=", "\n"},
    {Ending::odd_count, 1, Stream::err, "Error: # of taps and filter coeff. must be even!\n", ""},
    {Ending::empty, 1, Stream::err, "Error: input file is empty \n", ""},
    {Ending::too_many_taps, 1, Stream::err, "Error: # of taps exceeds 32766!\n", ""},
    {Ending::same_file, 1, Stream::err, "Error: source and destination are the same file\n", ""},
    {Ending::written, 0, Stream::none, "", ""},
    {Ending::output_failed, 255, Stream::none, "", ""},
    {Ending::source_changed, 255, Stream::err, "Error reading ", "\n"},
    {Ending::overflow, 132, Stream::err, "\nrun-time error M6104: MATH\n- floating-point error: overflow\n",
     ""},
    {Ending::invalid_sum, 129, Stream::err, "\nrun-time error M6101: MATH\n- floating-point error: invalid\n",
     ""},
};

constexpr bool rows_follow_the_endings() {
    std::size_t index = 0;
    for (const Row& row : table) {
        if (static_cast<std::size_t>(row.kind) != index++) return false;
    }
    // A table cut short passes the loop, so the row count is compared too; this relies on
    // invalid_sum being the last ending.
    return index == static_cast<std::size_t>(Ending::invalid_sum) + 1;
}
static_assert(rows_follow_the_endings(), "one row per ending, in the order of Ending");

const Row& row_of(Ending kind) { return table[static_cast<std::size_t>(kind)]; }

}  // namespace

Outcome Outcome::naming(Ending kind, const char* name) {
    Outcome outcome(kind);
    outcome.name_ = name;
    return outcome;
}

Outcome Outcome::no_number(std::string_view piece) {
    Outcome outcome(Ending::no_number);
    // The message shows the piece up to its first zero byte, as a text.
    const std::size_t zero = piece.find('\0');
    if (zero != std::string_view::npos) piece = piece.substr(0, zero);
    // Copies at most one character less than the array holds: a longer piece is cut, and the last
    // element stays as the constructor left it, since copy adds no zero byte.
    piece.copy(outcome.piece_, std::size(outcome.piece_) - 1);
    return outcome;
}

int report(const Outcome& ending) {
    const Row& row = row_of(ending.kind());
    if (row.stream != Stream::none) {
        show(row.stream == Stream::out ? stdout : stderr, row.before, ending.text(), row.after);
    }
    return row.status;
}

int report_then_close(const Outcome& ending, TextOutput& destination) {
    const int status = report(ending);
    // The close comes first in the condition, so it happens whatever the ending. Its failure
    // matters only after a written ending, where status 0 becomes 255; a run that ended with 1 or
    // 132 keeps that status.
    if (!destination.close() && ending.kind() == Ending::written) {
        return report(Outcome(Ending::output_failed));
    }
    return status;
}

}  // namespace tapsplit
