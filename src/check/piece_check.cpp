#include "check/piece_check.hpp"

#include <cmath>
#include <cstring>
#include <string_view>

// Ahead of the number library: Ending::no_number would shadow its no_number.
#include "core/outcome.hpp"

#include <tapsplit/numtext.hpp>
#include "check/message_text.hpp"
#include "check/no_number_reason.hpp"
#include "numtext/digit_chunks.hpp"
#include "numtext/syntax_characters.hpp"
#include "numtext/value_within.hpp"

namespace tapsplit::check {
namespace {

bool is_exponent_letter(char c) { return c == 'e' || c == 'E'; }

// The piece's text as the number syntax sees it, one character past the end
// reading as the end.
struct Text {
    const char* bytes;
    std::size_t length;
    char operator[](std::size_t i) const { return i < length ? bytes[i] : '\0'; }
};

// Where a word that starts at `from` ends: at white space, a comma, a semicolon.
std::size_t word_end(const Text& text, std::size_t from) {
    while (from < text.length && !is_white_space(text[from]) && text[from] != ',' && text[from] != ';')
        ++from;
    return from;
}

std::size_t digits_end(const Text& text, std::size_t from) {
    while (is_digit(text[from])) ++from;
    return from;
}

// The number's own text holds only a sign and digits: no point, no exponent.
bool only_digits(const Text& text, const NumberExtent& extent) {
    for (std::size_t i = extent.begin; i < extent.uncut_end; ++i) {
        if (text[i] == '.' || is_exponent_letter(text[i])) return false;
    }
    return true;
}

// The digits of the number before its exponent letter hold one that is not 0.
bool has_nonzero_digit(const Text& text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && !is_exponent_letter(text[i]); ++i) {
        if (text[i] >= '1' && text[i] <= '9') return true;
    }
    return false;
}

// `0,0030`: a comma right after the digits of a number without point or
// exponent, then digits and no point after them.
bool is_comma_decimal(const Text& text, const NumberExtent& extent) {
    const std::size_t comma = extent.uncut_end;
    if (text[comma] != ',' || !is_digit(text[comma + 1]) || !only_digits(text, extent)) return false;
    return text[digits_end(text, comma + 1)] != '.';
}

// `3.08D-03`: a D exponent right after a number that has none of its own.
bool is_d_exponent(const Text& text, const NumberExtent& extent) {
    const std::size_t letter = extent.uncut_end;
    if (text[letter] != 'd' && text[letter] != 'D') return false;
    for (std::size_t i = extent.begin; i < letter; ++i) {
        if (is_exponent_letter(text[i])) return false;
    }
    const std::size_t digit = text[letter + 1] == '+' || text[letter + 1] == '-' ? letter + 2 : letter + 1;
    return is_digit(text[digit]);
}

// `0x1.8p-3`: a lone zero before an x.
bool is_hex(const Text& text, const NumberExtent& extent) {
    const std::size_t x = extent.uncut_end;
    if ((text[x] != 'x' && text[x] != 'X') || x == 0 || text[x - 1] != '0') return false;
    const std::size_t digits =
        text[extent.begin] == '+' || text[extent.begin] == '-' ? extent.begin + 1 : extent.begin;
    return x == digits + 1;
}

// Whether the 64-character cut changes the number's magnitude, not only its
// last digits: digits before the point lost, or an exponent lost in part or
// whole, or every non-zero digit lost.
bool cut_changes_magnitude(const Text& text, const NumberExtent& extent, const NumberBuffer& number,
                           double value) {
    const std::string_view stored(number.text);
    const bool stored_point = stored.find('.') != std::string_view::npos;
    const bool stored_exponent = stored.find_first_of("eE") != std::string_view::npos;
    if (!stored_point && !stored_exponent && is_digit(text[extent.end])) return true;
    bool in_exponent = stored_exponent;
    for (std::size_t i = extent.end; i < extent.uncut_end; ++i) {
        if (is_exponent_letter(text[i])) {
            in_exponent = true;
        } else if (in_exponent && text[i] >= '1' && text[i] <= '9') {
            return true;
        }
    }
    if (stored_exponent) {
        const std::size_t letter = stored.find_first_of("eE");
        if (stored.find_first_of("123456789", letter) != std::string_view::npos &&
            is_digit(text[extent.uncut_end - 1]))
            return true;
    }
    return value == 0 && has_nonzero_digit(text, extent.begin, extent.uncut_end);
}

// Where a diagnostic about a number goes: the file's name and the line.
struct Place {
    const char* name;
    std::uint64_t line;
};

// Warns of the number from `begin` to `after` on `text` when it reads as an
// infinity, or as zero from digits that are not all 0; `column`, when not 0,
// says where on its line it stands.
void warn_if_out_of_range(const Text& text, std::size_t begin, std::size_t after, std::uint64_t column,
                          double value, Place place, Report& report) {
    const bool beyond = std::isinf(value);
    if (!beyond && (value != 0 || !has_nonzero_digit(text, begin, after))) return;
    MessageText message;
    message.quoted(text.bytes + begin, after - begin);
    if (column != 0) (message << " at column ").number(column);
    if (beyond) {
        message << " is beyond the double range and reads as ";
        message.coefficient(value);
    } else {
        message << " is below the double range and reads as zero";
    }
    report.diagnostic(place.name, place.line, beyond ? Kind::beyond_range : Kind::below_range, message);
}

// The commonest piece, a whole plain number alone on its line: blanks, a
// sign, digits with a point, an exponent with digits, blanks and the line
// feed, no more than 64 stored characters. Nothing about it can read
// otherwise than it looks but its range, so the checker reads its value in
// one go, as the writing passes do, and skips the look at what follows it.
// How many characters from `from` on are digits, by words.
[[gnu::always_inline]] inline std::size_t digits_from(const Text& text, std::size_t from) {
    return from + digit_run(text.bytes + from, text.length - from, from);
}

bool is_plain_number(const Text& text, NumberExtent& extent) {
    std::size_t i = 0;
    while (i < text.length && (text[i] == ' ' || text[i] == '\t')) ++i;
    extent.begin = i;
    std::size_t stored = 0;
    if (text[i] == '-' || text[i] == '+') stored += text[i++] == '-' ? 1U : 0U;
    const std::size_t digits = i;
    i = digits_from(text, i);
    std::size_t mantissa = i - digits;
    if (text[i] == '.') {
        const std::size_t fraction = ++i;
        i = digits_from(text, i);
        mantissa += i - fraction;
        ++stored;
    }
    if (mantissa == 0) return false;
    stored += mantissa;
    if (is_exponent_letter(text[i])) {
        ++i;
        ++stored;
        if (text[i] == '-' || text[i] == '+') stored += text[i++] == '-' ? 1U : 0U;
        const std::size_t exponent = i;
        while (is_digit(text[i])) ++i;
        if (i == exponent) return false;
        stored += i - exponent;
    }
    extent.end = extent.uncut_end = i;
    while (i < text.length && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.length && text[i] == '\n') ++i;
    return i == text.length && stored <= NumberBuffer::capacity;
}

class PieceChecker {
public:
    PieceChecker(const Piece& piece, bool continues_number, const char* name, Report& report)
        : piece_(piece),
          text_{piece.line.text, piece.text_length},
          continues_number_(continues_number),
          name_(name),
          report_(report) {}

    PieceFindings run();

private:
    void refuse();
    // The value of the plain number that `extent` finds on the piece.
    double plain_value(const NumberExtent& extent) const;
    void warn_about_number(const NumberExtent& extent, const NumberBuffer& number, double value);
    // The part of warn_about_number() that a plain number can need: one
    // beyond or below the double range.
    void warn_about_range(const NumberExtent& extent, double value) {
        const std::uint64_t column =
            piece_.starts_line() && extent.begin == 0 ? 0 : piece_.column + extent.begin;
        warn_if_out_of_range(text_, extent.begin, extent.uncut_end, column, value,
                             {name_, piece_.line_number}, report_);
    }
    void count_numbers(std::size_t from);
    // A number written in a form the converter reads only up to its first
    // part (`begin` to `end` on the piece is what the user wrote), with the
    // value it reads as and how to write it instead.
    void warn_misread(Kind kind, std::string_view form, std::size_t begin, std::size_t end, double value,
                      std::string_view fix);
    void warn_about_zero_byte();
    void warn_about_cut_number(const NumberExtent& extent);
    void warn(Kind kind, const MessageText& text) {
        report_.diagnostic(name_, piece_.line_number, kind, text);
    }
    // Says where on the line the piece starts when it is not the line's first.
    void place(MessageText& text, std::size_t offset) const {
        if (piece_.starts_line() && offset == 0) return;
        (text << " at column ").number(piece_.column + offset);
    }

    const Piece& piece_;
    const Text text_;
    const bool continues_number_;
    const char* name_;
    Report& report_;
    PieceFindings findings_;
};

void PieceChecker::refuse() {
    MessageText text;
    text << first_line_of(Ending::no_number) << " line=";
    text.quoted(piece_.line.text, piece_.ends_line ? piece_.length - 1 : piece_.length);
    place(text, 0);
    const NoNumberReason reason = no_number_reason(piece_, continues_number_);
    if (!reason.hint.empty()) text << " (" << reason.hint << ")";
    report_.diagnostic(name_, piece_.line_number, reason.kind, text);
}

void PieceChecker::warn_about_number(const NumberExtent& extent, const NumberBuffer& number, double value) {
    const std::size_t after = extent.uncut_end;
    MessageText text;
    if (extent.end < extent.uncut_end && cut_changes_magnitude(text_, extent, number, value)) {
        text << "a number of ";
        text.number(extent.uncut_end - extent.begin) << " characters";
        place(text, extent.begin);
        text << " is cut after 64 stored characters, which changes its magnitude: ";
        text.quoted(text_.bytes + extent.begin, extent.uncut_end - extent.begin) << " reads as ";
        text.coefficient(value) << "; write it with fewer digits";
        warn(Kind::cut_magnitude, text);
    } else if (is_comma_decimal(text_, extent)) {
        findings_.comma_decimal = true;
        warn_misread(Kind::comma_decimal, "a decimal comma? ", extent.begin, digits_end(text_, after + 1),
                     value, "write a point as the decimal separator");
    } else if (is_d_exponent(text_, extent)) {
        warn_misread(Kind::d_exponent, "a D exponent? ", extent.begin, word_end(text_, after), value,
                     "write e or E for the exponent");
    } else if (is_hex(text_, extent)) {
        warn_misread(Kind::hexadecimal, "hexadecimal is not read: ", extent.begin, word_end(text_, after),
                     value, "write the number in decimal");
    } else {
        warn_about_range(extent, value);
    }
}

void PieceChecker::warn_misread(Kind kind, std::string_view form, std::size_t begin, std::size_t end,
                                double value, std::string_view fix) {
    MessageText text;
    text << form;
    text.quoted(text_.bytes + begin, end - begin);
    place(text, begin);
    text << " reads as ";
    text.coefficient(value) << "; " << fix;
    warn(kind, text);
}

// A piece that goes on with a number the previous piece began: what the
// converter reads from it is a fragment, taken as a coefficient of its own.
void PieceChecker::warn_about_cut_number(const NumberExtent& extent) {
    MessageText text;
    text << "the middle of a number, read as a coefficient of its own: ";
    text.quoted(text_.bytes + extent.begin, extent.uncut_end - extent.begin);
    place(text, extent.begin);
    text << " is what follows the cut of the line into pieces of at most 255 characters";
    warn(Kind::cut_number_read, text);
}

void PieceChecker::warn_about_zero_byte() {
    MessageText text;
    text << "a zero byte";
    (text << " at column ").number(piece_.column + piece_.text_length);
    text << " ends the line's text: the rest of it is not read";
    const bool utf16 = looks_like_utf16(piece_.line.text, piece_.length);
    if (utf16) text << " (UTF-16 text? save the file as ASCII or UTF-8)";
    warn(utf16 ? Kind::utf16_zero_byte : Kind::zero_byte, text);
}

// Counts the numbers written one after another from `from` on: separated by
// blanks, commas or semicolons, or glued on by a sign.
void PieceChecker::count_numbers(std::size_t from) {
    NumberBuffer number;
    NumberExtent extent;
    for (;;) {
        std::size_t next = from;
        while (is_white_space(text_[next]) || text_[next] == ',' || text_[next] == ';') ++next;
        if (next == from && text_[next] != '+' && text_[next] != '-') return;
        if (scan_coefficient_extent(text_.bytes + next, text_.length - next, number, extent) != number_found)
            return;
        ++findings_.numbers;
        from = next + extent.uncut_end;
        findings_.number_runs_on = from == piece_.length;
    }
}

double PieceChecker::plain_value(const NumberExtent& extent) const {
    double value = 0;
    // Where a character of the piece follows the number, the converter's own
    // quicker reader, which looks past it into the line buffer, gives the
    // same value whenever it finds the number ending there.
    if (extent.uncut_end < text_.length) {
        const char* const after =
            coefficient_value_and_end(text_.bytes, piece_.line.text + sizeof piece_.line.text, value);
        if (after == text_.bytes + extent.uncut_end) return value;
    }
    coefficient_value_within(text_.bytes, text_.length, value);
    return value;
}

PieceFindings PieceChecker::run() {
    NumberExtent extent;
    if (is_plain_number(text_, extent)) {
        findings_.found = true;
        findings_.value = plain_value(extent);
        findings_.number_begin = extent.begin;
        findings_.number_end = extent.uncut_end;
        findings_.numbers = 1;
        findings_.starts_with_number = extent.begin == 0;
        findings_.number_runs_on = extent.uncut_end == piece_.length;
        // Nothing but blanks and the line feed follows it, and it is stored
        // whole: no other form can be misread.
        warn_about_range(extent, findings_.value);
        if (continues_number_) warn_about_cut_number(extent);
        if (piece_.text_length < piece_.length) warn_about_zero_byte();
        return findings_;
    }
    NumberBuffer number;
    const bool found = scan_coefficient_extent(text_.bytes, text_.length, number, extent) == number_found;
    const void* cr = std::memchr(text_.bytes, '\r', text_.length);
    if (cr != nullptr) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(cr) - text_.bytes);
        for (std::size_t i = at + 1; i < text_.length; ++i) {
            if (!is_white_space(text_[i])) {
                findings_.lone_cr = true;
                break;
            }
        }
    }
    // numpy's summary of a long array stands for the numbers it left out.
    const std::string_view whole(text_.bytes, text_.length);
    findings_.ellipsis = whole.find("...") != std::string_view::npos;
    findings_.brackets = whole.find_first_of("[]") != std::string_view::npos;
    if (!found) {
        refuse();
        return findings_;
    }
    findings_.found = true;
    findings_.value = coefficient_value(number);
    findings_.number_begin = extent.begin;
    findings_.number_end = extent.uncut_end;
    findings_.numbers = 1;
    findings_.starts_with_number = extent.begin == 0;
    findings_.number_runs_on = extent.uncut_end == piece_.length;
    warn_about_number(extent, number, findings_.value);
    if (continues_number_) warn_about_cut_number(extent);
    count_numbers(extent.uncut_end);
    if (piece_.text_length < piece_.length) warn_about_zero_byte();
    return findings_;
}

}  // namespace

PieceFindings check_piece(const Piece& piece, bool continues_number, const char* name, Report& report) {
    return PieceChecker(piece, continues_number, name, report).run();
}

bool is_bare_number_line(const Piece& piece) {
    if (!piece.starts_line() || !piece.ends_line || piece.text_length != piece.length) return false;
    NumberExtent extent;
    return is_plain_number({piece.line.text, piece.length}, extent) && extent.begin == 0 &&
           extent.uncut_end + 1 == piece.length;
}

PlainNumber check_plain_line(std::string_view number, const char* limit, bool value_needed,
                             std::uint64_t line, const char* name, Report& report) {
    PlainNumber found;
    const char* const end = number.data() + number.size();
    DecimalForm decimal{};
    // Nearly every coefficient lies well inside the range: its decimal form
    // says so, and the value is not needed for it.
    if (read_decimal_form_and_end(number.data(), limit, decimal) == end &&
        lies_well_inside_the_range(decimal)) {
        found.well_inside = true;
        if (!value_needed) return found;
    }
    found.valued = true;
    if (coefficient_value_and_end(number.data(), limit, found.value) != end)
        coefficient_value_within(number.data(), number.size(), found.value);
    if (std::isinf(found.value) || found.value == 0) [[unlikely]]
        warn_if_out_of_range({number.data(), number.size()}, 0, number.size(), 0, found.value, {name, line},
                             report);
    return found;
}

}  // namespace tapsplit::check
