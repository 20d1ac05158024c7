/*
 * Puts the outcome of a FixPlan into words for the report. A plan that was carried out gives one
 * note for each kind of repair with a count above zero, ordered by the line where it first occurs,
 * or a single note when the input was copied as it stood. A plan that was refused gives one error
 * at the refusing line and then a summary. The plan is only read here, and the wording relies on
 * its counts, column and text being final.
 */
#include "check/repair_notes.hpp"

#include <algorithm>

#include "check/message_text.hpp"

namespace tapsplit::check {
namespace {

// "1 line", "3 lines".
MessageText& counted(MessageText& text, std::uint64_t count, const char* one, const char* many) {
    // Returns the same text, so that callers can go on appending after the noun; a count of 0
    // takes the plural.
    return text.number(count) << " " << (count == 1 ? one : many);
}

const char* ordinal_suffix(unsigned n) {
    // The teens are tested before the last digit, by the remainder of 100: 12 and 112 give "th",
    // while 22 and 122 go on to "nd".
    if (n % 100 >= 11 && n % 100 <= 13) return "th";
    if (n % 10 == 1) return "st";
    if (n % 10 == 2) return "nd";
    return n % 10 == 3 ? "rd" : "th";
}

// Appends the wording of one repair to `text`. `done` must be the plan's entry for that same
// `repair`: its count says how often the repair was made, while totals for the whole design come
// from `plan`.
void describe(Repair repair, const FixPlan& plan, const RepairCount& done, MessageText& text) {
    const char* line_end = plan.line_end == LineEnd::crlf ? "CR LF" : "LF";
    switch (repair) {
        case Repair::byte_order_mark:
            text << "the UTF-8 byte-order mark removed";
            break;
        case Repair::utf16:
            text << (plan.encoding == Encoding::utf16le ? "UTF-16 (little-endian)" : "UTF-16 (big-endian)")
                 << " text turned into ASCII";
            break;
        case Repair::cr_line_ends:
            counted(text, done.count, "line end", "line ends") << " of a CR alone turned into " << line_end;
            break;
        case Repair::leading_blank_lines:
            counted(text, done.count, "blank line", "blank lines") << " at the start removed";
            break;
        case Repair::trailing_blank_lines:
            counted(text, done.count, "blank line", "blank lines") << " at the end removed";
            break;
        case Repair::comment_lines:
            counted(text, done.count, "comment line", "comment lines") << " removed";
            break;
        case Repair::header_line:
            text << "a header line removed: it holds no number of the design";
            break;
        case Repair::footer_line:
            text << "a footer line removed: it holds no number of the design";
            break;
        case Repair::array_brackets:
            text << "the brackets of a pasted array removed (";
            counted(text, done.count, "line", "lines") << ")";
            break;
        case Repair::rows_split:
            counted(text, done.count, "line", "lines") << " of several numbers split into ";
            // Two different counts meet here: the rows that were split, then the plan's
            // coefficients. With done.count 2 and plan.coefficients 6 the note says that 2 lines
            // of several numbers were split into 6 lines.
            counted(text, plan.coefficients, "line", "lines")
                << " of one number each (tapsplit reads only the "
                   "first number of a line)";
            break;
        case Repair::column_kept:
            (text << "the ").number(plan.column)
                << ordinal_suffix(plan.column) << " number of each line kept (";
            // With column 2 and a count of 40 this reads "the 2nd number of each line kept (40
            // lines)".
            counted(text, done.count, "line", "lines") << ")";
            break;
        case Repair::decimal_commas:
            counted(text, done.count, "decimal comma", "decimal commas") << " turned into points";
            break;
        case Repair::d_exponents:
            counted(text, done.count, "D exponent", "D exponents") << " turned into E";
            break;
        case Repair::long_numbers:
            counted(text, done.count, "number", "numbers")
                << " longer than the 64 characters tapsplit stores rewritten as the first 18 significant "
                   "digits, which give tapsplit the same value";
            break;
        case Repair::zero_appended:
            text << "one line holding 0 appended, since the count was odd (";
            counted(text, plan.coefficients, "tap", "taps")
                << "): a zero tap at the end leaves the filter's response unchanged";
            break;
    }
}

}  // namespace

void report_repairs(const FixPlan& plan, bool copied, const char* name, Report& report) {
    if (copied) {
        MessageText text;
        text << "nothing to repair: copied byte for byte";
        report.note(name, 0, text);
        return;
    }
    // In the order of their first lines, as an editor lists them.
    std::size_t order[repair_kinds];
    std::size_t made = 0;
    for (std::size_t i = 0; i < repair_kinds; ++i) {
        // The index doubles as the Repair value, so plan.repairs has to stay in the order of that
        // enumeration. Each kind is entered at most once, which keeps `made` within the array.
        if (plan.repairs[i].count != 0) order[made++] = i;
    }
    // Kinds that start on the same line keep the order of the enumeration, because the sort is
    // stable; the notes therefore come out the same on every run.
    std::stable_sort(order, order + made, [&plan](std::size_t a, std::size_t b) {
        return plan.repairs[a].first_line < plan.repairs[b].first_line;
    });
    for (std::size_t i = 0; i < made; ++i) {
        MessageText text;
        describe(static_cast<Repair>(order[i]), plan, plan.repairs[order[i]], text);
        report.note(name, plan.repairs[order[i]].first_line, text);
    }
}

// Reports why nothing was written. `name` is the file the messages are placed in, `fixed` the one
// that the summary says is not written. A plan without a refusal returns before anything is
// reported, so the call is harmless then.
void report_refusal(const FixPlan& plan, const char* name, const char* fixed, Report& report) {
    MessageText text;
    switch (plan.refusal) {
        case Refusal::none:
            return;
        case Refusal::no_numbers:
            text << "no line of numbers: there is no design to repair";
            break;
        case Refusal::blank_between:
            text << "a blank line between numbers: a value lost, or two files joined? --fix removes blank "
                    "lines only at the start and at the end";
            break;
        case Refusal::text_inside:
            // Quoting a text of length 0 would show the reader nothing, so an empty field gets its
            // own wording.
            if (plan.text_length == 0) {
                text << "an empty field between numbers: a value lost?";
            } else {
                text << "text among the numbers: ";
                text.quoted(plan.text, plan.text_length) << "; --fix removes only a header and a footer line";
            }
            break;
        case Refusal::not_a_number:
            text << "a NaN: no coefficient can stand for it; the design itself needs looking at";
            break;
        case Refusal::infinity_word:
            text << "an infinity written as a word, which --fix does not turn into a number";
            break;
        case Refusal::incomplete_array:
            text << "an incomplete array: numpy shortened it with ..., and the numbers left out are not in "
                    "the file; export the design with numpy.savetxt";
            break;
        case Refusal::both_decimal_marks:
            text << "a decimal comma here, decimal points on other lines: which is meant cannot be told";
            break;
        case Refusal::ambiguous_commas:
            text << "commas between digits, and nothing tells whether they separate numbers or are decimal "
                    "commas";
            break;
        case Refusal::table:
            text.number(plan.columns) << " numbers on every line: a table, and which column is the design "
                                         "is not guessed; ";
            // A definite column can be named only when one is left besides the line count: with 2
            // columns that is column 2. With 3 columns, or no counting column, the choice of K
            // stays with the user.
            if (plan.first_column_is_index && plan.columns == 2) {
                text << "the first column counts the lines, so keep the coefficients with --column 2";
            } else {
                text << "keep one with --column K";
            }
            break;
        case Refusal::endless:
            // The limit is spelled out in the message, 131068 being 4 times 32767, so a change to
            // it has to be made in this text too.
            text
                << "more than 131068 pieces, four times the most tapsplit takes, from a source that is not a "
                   "file on a disk: --fix reads no further";
            break;
        case Refusal::text_after_ctrl_z:
            text << "text after a Ctrl-Z byte, which ends the data: tapsplit reads none of it";
            break;
    }
    // The error goes out before the summary, so the reason and its line are read first. The status
    // named in the summary is only text: this function returns nothing, and the exit status is
    // left to its caller.
    report.always(name, plan.refusal_line, Severity::error, text);
    MessageText summary;
    summary << "summary: not repaired: ";
    summary.name(fixed) << " is not written (status 2)";
    report.line(name, summary);
}

}  // namespace tapsplit::check
