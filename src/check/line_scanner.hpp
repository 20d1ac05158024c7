// The lines of a source as its author wrote them, for the repair: ended by
// LF, CR LF or a CR alone (a CR followed only by blanks before a line feed
// belongs to that line end), each split into fields at blanks, semicolons,
// brackets and, where commas are separators, commas. A field is a number or
// text; what a line holds decides what the repair does with it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "check/number_field.hpp"

namespace tapsplit::check {

enum class LineEnd : unsigned char { none, lf, crlf, cr };

enum class LineClass : unsigned char {
    blank,  // nothing but blanks
    comment,  // its first character after blanks is # or %
    brackets,  // only the brackets of a pasted array
    data,  // numbers only
    text,  // a field that is no number, or an empty field
};

// Text that needs a name of its own when it stops the repair.
enum class TextKind : unsigned char { other, not_a_number, infinity, ellipsis };

struct LineFacts {
    std::uint64_t line = 0;  // counted from 1
    LineClass kind = LineClass::blank;
    LineEnd end = LineEnd::none;
    std::uint64_t numbers = 0;
    // Its first field, where the line holds several numbers and that field is
    // one; valid while the sink is told of the line's end.
    const NumberField* first_number = nullptr;
    bool brackets = false;  // [, ], ( or ) or array( on it
    bool empty_field = false;  // a separator first, or two with nothing between
    std::uint64_t text_fields = 0;
    bool begins_with_number = false;  // the converter reads a number from its start
    TextKind text_kind = TextKind::other;  // of its first text field
    char text[NumberField::sample_capacity] = {};  // the first text field's characters
    std::size_t text_length = 0;
    // What tells a decimal comma from a comma between fields.
    bool comma = false;  // a comma between fields
    bool loose_comma = false;  // one not directly between two digits
    bool point = false;  // a number with a decimal point
    std::uint64_t commas = 0;
    std::uint64_t runs = 0;  // fields with their commas, between blanks, semicolons or brackets
    // The repairs its numbers need.
    std::uint64_t decimal_commas = 0;
    std::uint64_t d_exponents = 0;
    std::uint64_t long_numbers = 0;
    // Its characters that are neither a number's nor those of a line end
    // of one LF or one CR LF: blanks, separators, more CRs.
    std::uint64_t others = 0;

    // The facts of a new line: all as above but the text, which only
    // text_length says how much of holds.
    void start(std::uint64_t number);
    // The value of its first number on a line of several, else 0: read only
    // where it is asked for.
    double first_value() const;
};

class LineSink {
public:
    // A number on `line`, the `index`-th on it, counted from 0.
    virtual void number(const NumberField& field, std::uint64_t line, std::uint64_t index) = 0;
    virtual void line_ended(const LineFacts& facts) = 0;
    // A line that is one number and nothing else, the commonest line: its
    // number, the line's first, then its end, in one call.
    virtual void bare_line(const NumberField& field, const LineFacts& facts) {
        number(field, facts.line, 0);
        line_ended(facts);
    }

protected:
    ~LineSink() = default;
};

class LineScanner {
public:
    LineScanner(CommaRole role, LineSink& sink);

    void take(const char* chars, std::size_t count);
    // The same as take("\r\n", 2), the line end of most lines of a file
    // saved on Windows, without a character at a time.
    void take_crlf();
    // A whole line, its line end (LF or CR LF) left out, where it is one
    // plain number and nothing else, as most lines of a file: handed on as
    // take() would, at once. False, with nothing taken, for any other line,
    // which take() is then given.
    bool take_bare_line(const char* chars, std::size_t count, LineEnd end);
    // At the end of the data: ends the last line, if it has anything.
    void finish();

    std::uint64_t lines() const { return facts_.line; }

private:
    void start_line();
    void end_line(LineEnd end);
    void end_field();
    // Counts what a field that is a number adds to the line's facts.
    void count_number(const NumberField& field);
    void separator(char c);
    // A character that is neither a line end nor in a comment; true when a
    // field starts with it.
    bool character(char c);

    bool in_fields_[256] = {};  // the characters a field is made of, under this reading of commas
    LineSink& sink_;
    NumberField fields_[2];
    NumberField* field_ = &fields_[0];
    LineFacts facts_;
    bool in_field_ = false;
    bool in_run_ = false;
    bool line_started_ = false;  // a character other than a line end was taken
    bool first_visible_ = true;  // no character but blanks yet on the line
    bool after_strict_ = true;  // no field since the line began or since the last comma or semicolon
    bool comma_open_ = false;  // the last character was a comma between fields
    bool comma_after_digit_ = false;
    char previous_ = '\0';
    std::uint64_t carriage_returns_ = 0;  // CRs not yet known to end a line
};

}  // namespace tapsplit::check
