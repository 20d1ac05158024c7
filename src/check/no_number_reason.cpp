/*
 * Picks a hint for a piece of a line that gave no number, going by its bytes. The first test that
 * matches wins: the encoding of the whole piece, then a zero byte, an empty or blank piece, and
 * last what follows the leading white space. The hints are string literals, so the returned view
 * stays valid; an empty view means that no test matched.
 */
#include "check/no_number_reason.hpp"

#include "numtext/syntax_characters.hpp"

namespace tapsplit::check {
namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// substr() stops at the end of a shorter text, which then simply compares unequal.
bool starts_with(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// Setting bit 0x20 turns capitals into small letters and leaves + and - as they are, so `word`
// must be given in lower case.
bool starts_with_word(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if ((text[i] | 0x20) != word[i]) return false;
    }
    return true;
}

}  // namespace

bool looks_like_utf16(const char* bytes, std::size_t length) {
    // The line feed's own byte may stand alone at the end.
    while (length > 0 && (bytes[length - 1] == '\n' || bytes[length - 1] == '\r')) --length;
    // Two characters and their zero bytes at the least, so that one stray zero
    // byte after a digit is not taken for it.
    if (length < 4) return false;
    bool even_zero = true;
    bool odd_zero = true;
    for (std::size_t i = 0; i < length; ++i) {
        if (bytes[i] == '\0') continue;
        (i % 2 == 0 ? even_zero : odd_zero) = false;
    }
    // Just one half may be all zeros: 31 00 32 00 keeps odd_zero and clears even_zero. Ordinary
    // text clears both and a run of zero bytes clears neither, so both give false.
    return even_zero != odd_zero;
}

std::string_view no_number_reason(const Piece& piece) {
    const std::string_view whole(piece.line.text, piece.length);
    // The marks need their own test: in FF FE 31 00 neither half is all zeros.
    if (starts_with(whole, "\xFF\xFE") || starts_with(whole, "\xFE\xFF") ||
        looks_like_utf16(whole.data(), whole.size()))
        return "UTF-16 text: save the file as ASCII or UTF-8";
    std::string_view text(piece.line.text, piece.text_length);
    if (piece.text_length < piece.length && text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos)
        return "a zero byte: the line's text ends there";
    if (whole == "\n") {
        return piece.starts_line() ? "an empty line: delete it"
                                   : "the line feed after 255 characters, read as a piece of its own: "
                                     "shorten the line";
    }
    std::size_t start = 0;
    while (start < text.size() && is_white_space(text[start])) ++start;
    // Also keeps text[0] below within bounds, since something is left after the prefix is removed.
    if (start == text.size()) return "blanks only: delete the line";
    text.remove_prefix(start);
    if (starts_with(text, "\xEF\xBB\xBF"))
        return "a UTF-8 byte-order mark before the number: save the file without it";
    if (starts_with(text, "\xC2\xA0") || starts_with(text, "\xA0"))
        return "a no-break space before the number: use a plain space";
    // Must come before the test for letters, which would call "nan" header text.
    if (starts_with_word(text, "inf") || starts_with_word(text, "nan") || starts_with_word(text, "+inf") ||
        starts_with_word(text, "-inf"))
        return "infinities and NaNs are not numbers here";
    if (text[0] == '#' || text[0] == '%' || text[0] == '!' || text[0] == ';' || starts_with(text, "//"))
        return "a comment? the file must hold numbers only";
    if (is_letter(text[0]) || text[0] == '"') return "header text? the file must hold numbers only";
    if (text[0] == ',') return "a comma before the number: an empty field?";
    return {};
}

}  // namespace tapsplit::check
