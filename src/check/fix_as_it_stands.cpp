#include "check/fix_as_it_stands.hpp"

#include <tapsplit/numtext.hpp>

namespace tapsplit::check {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t digits_from(const char* text, std::size_t i, std::size_t end) {
    while (i < end && is_digit(text[i])) ++i;
    return i;
}

// A whole line, nothing before the number and nothing after it but the line
// end: a sign, digits with or without a point, an exponent with digits, no
// more than the converter stores (plus signs are not stored). The repair's
// reading takes exactly that for one number that it leaves as it is, and
// nothing else on the line, whatever reading of commas it chooses.
bool is_bare_number_line(const Piece& piece) {
    if (!piece.starts_line() || !piece.ends_line || piece.text_length != piece.length) return false;
    const char* text = piece.line.text;
    const std::size_t end = piece.length - 1;  // the line feed
    std::size_t plus_signs = text[0] == '+' ? 1U : 0U;
    std::size_t i = text[0] == '-' || text[0] == '+' ? 1U : 0U;
    const std::size_t whole = i;
    i = digits_from(text, i, end);
    std::size_t mantissa = i - whole;
    if (i < end && text[i] == '.') {
        const std::size_t fraction = ++i;
        i = digits_from(text, i, end);
        mantissa += i - fraction;
    }
    if (mantissa == 0) return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '-' || text[i] == '+')) plus_signs += text[i++] == '+' ? 1U : 0U;
        const std::size_t exponent = i;
        i = digits_from(text, i, end);
        if (i == exponent) return false;
    }
    return i == end && end - plus_signs <= NumberBuffer::capacity;
}

}  // namespace

bool check_as_it_stands(SourcePieces& pieces, const TextInput& input, WrittenCheck& check) {
    Piece piece;
    std::uint64_t count = 0;
    bool crlf = false;
    while (pieces.next(piece)) {
        if (!is_bare_number_line(piece)) return false;
        if (count == 0) crlf = piece.crlf;
        if (piece.crlf != crlf) return false;
        ++count;
        check.plain_piece(piece);
    }
    return count != 0 && count % 2 == 0 && !input.ended_at_ctrl_z();
}

}  // namespace tapsplit::check
