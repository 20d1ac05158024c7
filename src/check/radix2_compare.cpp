#include "check/radix2_compare.hpp"

#include <cstring>
#include <string_view>

#include <tapsplit/numtext.hpp>
#include "check/message_text.hpp"
#include "check/radix2_lines.hpp"
#include "numtext/syntax_characters.hpp"

namespace tapsplit::check {
namespace {

constexpr const char* section_names[] = {"even-tap section", "odd-tap section", "pair-sum section"};

// The line the converter writes for one value: the text, a space, CR LF.
struct ExpectedLine {
    char bytes[max_coefficient_text + 3];
    std::size_t length;
};

ExpectedLine expected_line(double value) {
    ExpectedLine line{};
    line.length = format_coefficient(value, line.bytes);
    line.bytes[line.length++] = ' ';
    line.bytes[line.length++] = '\r';
    line.bytes[line.length++] = '\n';
    return line;
}

// The fixed exponent form the converter writes: -d.ddddddddde+ddd, or the
// infinity's 1.#INF00000e+000.
bool is_exponent_form(std::string_view text) {
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    if (text.size() != 16 || !is_digit(text[0]) || text[1] != '.') return false;
    const bool infinity = text.substr(0, 11) == "1.#INF00000";
    for (std::size_t i = 2; i < 11 && !infinity; ++i) {
        if (!is_digit(text[i])) return false;
    }
    return text[11] == 'e' && (text[12] == '+' || text[12] == '-') && is_digit(text[13]) &&
           is_digit(text[14]) && is_digit(text[15]);
}

// Where a line of the radix-2 file comes from.
struct Origin {
    int section = 0;
    std::uint64_t line = 0;  // in the radix-2 file, from 1
    std::uint64_t taps[2] = {};
    std::uint64_t source_lines[2] = {};
};

struct Difference {
    bool found = false;
    bool missing = false;  // the file ends before the line
    Origin origin;
    ExpectedLine expected{};
    Radix2Line actual;
};

class Comparer {
public:
    Comparer(std::FILE* radix2, Radix2Names names, std::uint64_t taps, std::uint64_t pairs, Report& report);

    Comparison run(SourcePieces& pieces);

private:
    static bool read_value(SourcePieces& pieces, Piece& piece, double& value, std::uint64_t& line);
    void compare(LineCursor& cursor, const Origin& origin, double value);
    void report_difference(const Difference& difference);
    void report_extra_line();

    Radix2Names names_;
    std::uint64_t taps_;
    std::uint64_t pairs_;
    Report& report_;
    Radix2Layout layout_;
    LineCursor cursors_[3];
    Difference differences_[3];
};

Comparer::Comparer(std::FILE* radix2, Radix2Names names, std::uint64_t taps, std::uint64_t pairs,
                   Report& report)
    : names_(names),
      taps_(taps),
      pairs_(pairs),
      report_(report),
      layout_(measure_radix2(radix2, taps / 2, taps)),
      cursors_{LineCursor(radix2, 0), LineCursor(radix2, layout_.starts[0]),
               LineCursor(radix2, layout_.starts[1])} {}

bool Comparer::read_value(SourcePieces& pieces, Piece& piece, double& value, std::uint64_t& line) {
    if (!pieces.next(piece)) return false;
    if (!coefficient_value_within(piece.line.text, piece.text_length, value)) return false;
    line = piece.line_number;
    return true;
}

void Comparer::compare(LineCursor& cursor, const Origin& origin, double value) {
    Difference& difference = differences_[origin.section];
    if (difference.found) return;
    difference.expected = expected_line(value);
    const bool present = cursor.next(difference.actual);
    if (present && difference.actual.length == difference.expected.length &&
        std::memcmp(difference.actual.kept, difference.expected.bytes, difference.expected.length) == 0)
        return;
    difference.found = true;
    difference.missing = !present;
    difference.origin = origin;
}

void Comparer::report_difference(const Difference& difference) {
    const Radix2Line& actual = difference.actual;
    const std::string_view expected(difference.expected.bytes, difference.expected.length);
    // The number and its space, without the line end.
    const std::string_view written = expected.substr(0, expected.size() - 2);
    std::string_view body(actual.kept, actual.kept_length);
    const bool whole = actual.length == actual.kept_length;
    if (whole && actual.has_line_feed) {
        body.remove_suffix(1);
        if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
    }
    const bool crlf =
        actual.has_line_feed && actual.length >= 2 && whole && actual.kept[actual.kept_length - 2] == '\r';

    MessageText text;
    if (difference.missing) {
        text << "the file ends before this line";
    } else if (whole && !actual.has_line_feed && written.substr(0, body.size()) == body) {
        text << "the file stops inside this line";
    } else if (whole && body == written && !crlf) {
        text << "the line ends with LF alone where tapsplit writes CR LF";
    } else if (whole && !body.empty() && body.back() == ' ' &&
               is_exponent_form(body.substr(0, body.size() - 1))) {
        text << "a different number";
    } else {
        text << "not a number in the form tapsplit writes";
    }
    const Origin& origin = difference.origin;
    text << ": " << section_names[origin.section];
    if (origin.section < 2) {
        (text << ", tap ").number(origin.taps[0]) << " from ";
        text.name(names_.source);
        (text << ":").number(origin.source_lines[0]);
    } else {
        (text << ", taps ").number(origin.taps[0]);
        (text << " and ").number(origin.taps[1]) << " from ";
        text.name(names_.source);
        (text << ":").number(origin.source_lines[0]);
        (text << " and ").number(origin.source_lines[1]);
    }
    text << "; tapsplit writes ";
    text.quoted(expected.data(), expected.size());
    if (!difference.missing) {
        text << ", the file has ";
        text.quoted(actual.kept, actual.kept_length);
    }
    report_.always(names_.radix2, origin.line, Severity::error, text.view());
}

void Comparer::report_extra_line() {
    Radix2Line extra;
    if (!cursors_[2].next(extra)) return;
    MessageText text;
    (text << "a line after the ").number(taps_ + pairs_) << " that tapsplit writes: ";
    text.quoted(extra.kept, extra.kept_length);
    report_.always(names_.radix2, taps_ + pairs_ + 1, Severity::error, text.view());
}

Comparison Comparer::run(SourcePieces& pieces) {
    const std::uint64_t half = taps_ / 2;
    Piece piece;
    for (std::uint64_t i = 0; i < half && !differences_[0].found; ++i) {
        double first = 0;
        double second = 0;
        Origin origin;
        origin.taps[0] = 2 * i;
        origin.taps[1] = 2 * i + 1;
        if (!read_value(pieces, piece, first, origin.source_lines[0]) ||
            !read_value(pieces, piece, second, origin.source_lines[1]))
            return Comparison::source_changed;
        const std::uint64_t lines[2] = {origin.source_lines[0], origin.source_lines[1]};

        Origin even = origin;
        even.line = i + 1;
        compare(cursors_[0], even, first);

        Origin odd = origin;
        odd.section = 1;
        odd.line = half + i + 1;
        odd.taps[0] = origin.taps[1];
        odd.source_lines[0] = lines[1];
        compare(cursors_[1], odd, second);

        if (i < pairs_) {
            Origin sum = origin;
            sum.section = 2;
            sum.line = taps_ + i + 1;
            compare(cursors_[2], sum, pair_sum(first, second).value);
        }
    }
    const Difference* lowest = nullptr;
    for (const Difference& difference : differences_) {
        if (difference.found && (lowest == nullptr || difference.origin.line < lowest->origin.line))
            lowest = &difference;
    }
    if (lowest != nullptr) {
        report_difference(*lowest);
    } else if (layout_.lines > taps_ + pairs_) {
        report_extra_line();
    }
    if (layout_.lines != taps_ + pairs_) {
        MessageText text;
        text.number(layout_.lines) << (layout_.lines == 1 ? " line" : " lines") << " where tapsplit writes ";
        text.number(taps_ + pairs_);
        report_.always(names_.radix2, 0, Severity::error, text.view());
    }
    return lowest == nullptr && layout_.lines == taps_ + pairs_ ? Comparison::matches : Comparison::differs;
}

}  // namespace

Comparison compare_radix2(SourcePieces& pieces, std::FILE* radix2, Radix2Names names, std::uint64_t taps,
                          std::uint64_t pairs, Report& report) {
    Comparer comparer(radix2, names, taps, pairs, report);
    return comparer.run(pieces);
}

}  // namespace tapsplit::check
