/*
 * Keeps what each ending shows and returns in one table, which the status, the message and the
 * report all look up by the ending's own value. The closing functions sit on top of it: they
 * combine how the passes ended with whether the destination closed, and that can change only a
 * written ending.
 */
#include "core/outcome.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/console.hpp"

namespace tapsplit {
namespace {

enum class Stream : unsigned char { none, out, err };

// The message of an ending is `before`, then the ending's text (a name or a
// line piece) for those that carry one, then `after`.
struct Row {
    // Read only by the check below; the lookup itself goes by position.
    Ending kind;
    Stream stream;
    int status;
    std::string_view before;
    std::string_view after;
};

constexpr std::string_view usage_text =
    "USAGE:\ttapsplit <direct coeff src file>  <rad-2 FIR coeff dest. file> \n"
    "    This routine converts direct FIR coefficients into  \n"
    "    radix-2 FIR coefficients for POLYDUO. \n";

// Every way a run ends, in the order of Ending: stream, exit status, message.
constexpr Row table[] = {
    {Ending::usage, Stream::out, 1, usage_text, ""},
    {Ending::cannot_open, Stream::err, 1, "Error opening ", "\n"},
    {Ending::no_number, Stream::err, 1, "Error: flt pnt number not found:\n       line=", "\n"},
    {Ending::odd_count, Stream::err, 1, "Error: # of taps and filter coeff. must be even!\n", ""},
    {Ending::empty, Stream::err, 1, "Error: input file is empty \n", ""},
    {Ending::too_many_taps, Stream::err, 1, "Error: # of taps exceeds 32766!\n", ""},
    {Ending::same_file, Stream::err, 1, "Error: source and destination are the same file\n", ""},
    {Ending::written, Stream::none, 0, "", ""},
    {Ending::output_failed, Stream::none, 255, "", ""},
    {Ending::source_changed, Stream::err, 255, "Error reading ", "\n"},
    {Ending::overflow, Stream::err, 132, "\nrun-time error M6104: MATH\n- floating-point error: overflow\n",
     ""},
    {Ending::invalid_sum, Stream::err, 129, "\nrun-time error M6101: MATH\n- floating-point error: invalid\n",
     ""},
};

// Compares each row's kind with its position while compiling, since a row out of place would give
// an ending its neighbour's message and status. The last comparison catches rows left off the end;
// it takes invalid_sum for the last ending, so one added after it must take its place here.
constexpr bool rows_follow_the_endings() {
    std::size_t index = 0;
    for (const Row& row : table) {
        if (static_cast<std::size_t>(row.kind) != index++) return false;
    }
    return index == static_cast<std::size_t>(Ending::invalid_sum) + 1;
}
static_assert(rows_follow_the_endings(), "one row per ending, in the order of Ending");

constexpr const Row& row_of(Ending kind) { return table[static_cast<std::size_t>(kind)]; }

constexpr std::string_view first_line(std::string_view message) {
    // Skips leading line feeds, as in the overflow message, whose first line is then "run-time
    // error M6104: MATH". With nothing but line feeds the search gives npos, which min() cuts to
    // the size, as remove_prefix must not go past the end.
    message.remove_prefix(std::min(message.find_first_not_of('\n'), message.size()));
    message = message.substr(0, message.find('\n'));
    while (!message.empty() && message.back() == ' ') message.remove_suffix(1);
    return message;
}

}  // namespace

int status_of(Ending kind) { return row_of(kind).status; }

std::string_view first_line_of(Ending kind) { return first_line(row_of(kind).before); }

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
    // copy() adds no zero byte; the array starts zeroed and its last byte is left alone, so the
    // text stays terminated and a longer piece is cut.
    piece.copy(outcome.piece_, std::size(outcome.piece_) - 1);
    return outcome;
}

Message message_of(const Outcome& ending) {
    const Row& row = row_of(ending.kind());
    return {row.before, ending.text(), row.after, row.status};
}

int report(const Outcome& ending) {
    const Row& row = row_of(ending.kind());
    if (row.stream != Stream::none) {
        show(row.stream == Stream::out ? stdout : stderr, row.before, ending.text(), row.after);
    }
    return row.status;
}

Outcome close_destination(const Outcome& ending, TextOutput& destination) {
    // close() stands first in the condition so that it runs whatever the ending is.
    if (!destination.close() && ending.kind() == Ending::written) return Outcome(Ending::output_failed);
    return ending;
}

int report_then_close(const Outcome& ending, TextOutput& destination) {
    const int status = report(ending);
    const Outcome closed = close_destination(ending, destination);
    // The kind differs only when written became output_failed. Neither has a message, so the
    // second report shows nothing and just turns status 0 into 255.
    return closed.kind() == ending.kind() ? status : report(closed);
}

}  // namespace tapsplit
