#include "check/piece_check.hpp"

#include <cmath>
#include <cstring>
#include <string_view>

// Ahead of the number library: Ending::no_number would shadow its no_number.
#include "core/outcome.hpp"

#include <tapsplit/numtext.hpp>
#include "check/message_text.hpp"
#include "check/no_number_reason.hpp"
#include "numtext/syntax_characters.hpp"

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

class PieceChecker {
public:
    PieceChecker(const Piece& piece, const char* name, Report& report)
        : piece_(piece), text_{piece.line.text, piece.text_length}, name_(name), report_(report) {}

    PieceFindings run();

private:
    void refuse();
    void warn_about_number(const NumberExtent& extent, const NumberBuffer& number, double value);
    void count_numbers(std::size_t from);
    // A number written in a form the converter reads only up to its first
    // part (`begin` to `end` on the piece is what the user wrote), with the
    // value it reads as and how to write it instead.
    void warn_misread(std::string_view form, std::size_t begin, std::size_t end, double value,
                      std::string_view fix);
    void warn_about_zero_byte();
    void warn(const MessageText& text) {
        report_.diagnostic(name_, piece_.line_number, Severity::warning, text);
    }
    // Says where on the line the piece starts when it is not the line's first.
    void place(MessageText& text, std::size_t offset) const {
        if (piece_.starts_line() && offset == 0) return;
        (text << " at column ").number(piece_.column + offset);
    }

    const Piece& piece_;
    const Text text_;
    const char* name_;
    Report& report_;
    PieceFindings findings_;
};

void PieceChecker::refuse() {
    MessageText text;
    text << first_line_of(Ending::no_number) << " line=";
    text.quoted(piece_.line.text, piece_.ends_line ? piece_.length - 1 : piece_.length);
    place(text, 0);
    const std::string_view reason = no_number_reason(piece_);
    if (!reason.empty()) text << " (" << reason << ")";
    report_.diagnostic(name_, piece_.line_number, Severity::error, text);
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
        warn(text);
    } else if (is_comma_decimal(text_, extent)) {
        findings_.comma_decimal = true;
        warn_misread("a decimal comma? ", extent.begin, digits_end(text_, after + 1), value,
                     "write a point as the decimal separator");
    } else if (is_d_exponent(text_, extent)) {
        warn_misread("a D exponent? ", extent.begin, word_end(text_, after), value,
                     "write e or E for the exponent");
    } else if (is_hex(text_, extent)) {
        warn_misread("hexadecimal is not read: ", extent.begin, word_end(text_, after), value,
                     "write the number in decimal");
    } else if (std::isinf(value)) {
        text.quoted(text_.bytes + extent.begin, after - extent.begin);
        place(text, extent.begin);
        text << " is beyond the double range and reads as ";
        text.coefficient(value);
        warn(text);
    } else if (value == 0 && has_nonzero_digit(text_, extent.begin, after)) {
        text.quoted(text_.bytes + extent.begin, after - extent.begin);
        place(text, extent.begin);
        text << " is below the double range and reads as zero";
        warn(text);
    }
}

void PieceChecker::warn_misread(std::string_view form, std::size_t begin, std::size_t end, double value,
                                std::string_view fix) {
    MessageText text;
    text << form;
    text.quoted(text_.bytes + begin, end - begin);
    place(text, begin);
    text << " reads as ";
    text.coefficient(value) << "; " << fix;
    warn(text);
}

void PieceChecker::warn_about_zero_byte() {
    MessageText text;
    text << "a zero byte";
    (text << " at column ").number(piece_.column + piece_.text_length);
    text << " ends the line's text: the rest of it is not read";
    if (looks_like_utf16(piece_.line.text, piece_.length))
        text << " (UTF-16 text? save the file as ASCII or UTF-8)";
    warn(text);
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

PieceFindings PieceChecker::run() {
    NumberBuffer number;
    NumberExtent extent;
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
    if (!found) {
        refuse();
        return findings_;
    }
    findings_.found = true;
    findings_.value = coefficient_value(number);
    findings_.numbers = 1;
    findings_.starts_with_number = extent.begin == 0;
    findings_.number_runs_on = extent.uncut_end == piece_.length;
    warn_about_number(extent, number, findings_.value);
    count_numbers(extent.uncut_end);
    if (piece_.text_length < piece_.length) warn_about_zero_byte();
    return findings_;
}

}  // namespace

PieceFindings check_piece(const Piece& piece, const char* name, Report& report) {
    return PieceChecker(piece, name, report).run();
}

}  // namespace tapsplit::check
