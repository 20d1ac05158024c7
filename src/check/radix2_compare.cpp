#include "check/radix2_compare.hpp"

#include <cmath>
#include <cstring>
#include <string_view>

#include <tapsplit/numtext.hpp>
#include "check/message_text.hpp"
#include "check/radix2_lines.hpp"
#include "core/text_output.hpp"
#include "core/writing_passes.hpp"
#include "core/written_form.hpp"

namespace tapsplit::check {
namespace {

constexpr const char* section_names[] = {"even-tap section", "odd-tap section", "pair-sum section"};

// The longest line the writing passes write: a sign, the number, a space, CR LF.
constexpr std::size_t longest_written = max_coefficient_text + 3;

// How far past what the writer wrote the file is read: as far as a quoted line
// keeps and one byte more, so that a line of the file that stands where the
// writer's last line ended is seen whole when it fits.
constexpr std::size_t one_line = Radix2Line::kept_capacity + 1;

// The first line where the file differs from what the writer wrote.
struct Difference {
    bool found = false;
    bool missing = false;  // the file ends before the line
    std::uint64_t line = 0;  // counted from 1
    char expected[longest_written] = {};
    std::size_t expected_length = 0;
    Radix2Line actual;
};

// After the first differing line, each further line of the file is read as
// far as this many bytes: a file whose lines run longer is not tapsplit's,
// and is compared no further.
constexpr std::size_t longest_compared_line = 4096;

// How the numbers of the file stand against tapsplit's, read by the
// coefficient value rule, once the bytes have differed.
struct ValueDifference {
    bool found = false;
    std::uint64_t line = 0;
    double expected = 0;
    double actual = 0;
    bool actual_is_number = false;  // the file's line holds a number at all
    bool missing = false;  // the file ends before the line
};

// |a - b| / max(|a|, |b|); zero for two zeros and for two infinities of one
// sign, which are the same value; infinite where one side alone is.
double relative_difference(double a, double b) {
    if (a == b) return 0;
    if (std::isinf(a) || std::isinf(b)) return INFINITY;
    return std::fabs(a - b) / std::fmax(std::fabs(a), std::fabs(b));
}

// Appends up to `count` bytes to `text`, which holds `length` of at most `capacity`.
void append(char* text, std::size_t& length, std::size_t capacity, const char* bytes, std::size_t count) {
    const std::size_t take = count < capacity - length ? count : capacity - length;
    std::memcpy(text + length, bytes, take);
    length += take;
}

// The line feeds of a block: counted in runs short enough for a byte-wide
// count, which the compiler can take many bytes at a time.
std::uint64_t line_feeds(const char* bytes, std::size_t count) {
    std::uint64_t feeds = 0;
    constexpr std::size_t run = 255;
    for (std::size_t start = 0; start < count; start += run) {
        const std::size_t end = count - start < run ? count : start + run;
        unsigned char in_run = 0;
        for (std::size_t i = start; i < end; ++i)
            in_run = static_cast<unsigned char>(in_run + (bytes[i] == '\n'));
        feeds += in_run;
    }
    return feeds;
}

// The sink the writing passes write into: each block is compared with the
// file's next bytes in one go, and only where they differ is the line looked
// for; from then on the lines are only counted.
class ComparingSink {
public:
    // With `copy`, the file's bytes from its first line that is not the
    // writer's (or the line after the writer's last) go there as well.
    ComparingSink(Radix2Reader& file, std::string* copy) : file_(file), copy_(copy) {}

    static std::size_t take(void* context, const char* bytes, std::size_t count) {
        static_cast<ComparingSink*>(context)->take(bytes, count);
        return count;
    }

    // Once the writer has closed: the line after the last one written, if
    // the file has one, and the rest of the file counted as far as it is read.
    void finish();

    std::uint64_t lines_written() const { return lines_; }
    const Difference& difference() const { return difference_; }
    bool has_extra_line() const { return extra_present_; }
    const Radix2Line& extra_line() const { return extra_; }
    // The file's lines as far as it was read; all of them once it ended.
    std::uint64_t file_lines() const { return file_lines_; }
    // The lines before the copy: each byte for byte a line the writer wrote.
    std::uint64_t lines_before_copy() const { return lines_before_copy_; }
    // Once the bytes differed: the lines that differ (the written ones whose
    // line in the file is not byte for byte the same, those missing among
    // them), whether the comparison went to the end of what was written, and
    // the first line whose number's value differs.
    std::uint64_t lines_differing() const { return lines_differing_; }
    bool compared_to_the_end() const { return !abandoned_; }
    const ValueDifference& value_difference() const { return value_; }

private:
    void take(const char* bytes, std::size_t count);
    void differs_at(const char* bytes, std::size_t count, std::size_t at);
    // Each line written after the first difference, against the file's next.
    void take_after_difference(const char* bytes, std::size_t count);
    void compare_line(std::string_view written, const Radix2Line* actual, bool missing);
    // The copy begins with the line the file's next bytes end, whose first
    // `length` bytes, the same in the file, are `start`.
    void start_copy(const char* start, std::size_t length, std::uint64_t lines_before);

    Radix2Reader& file_;
    std::string* copy_;
    std::uint64_t lines_before_copy_ = 0;
    std::uint64_t lines_ = 0;
    std::uint64_t bytes_ = 0;
    std::uint64_t file_lines_ = 0;
    std::size_t tail_length_ = 0;
    Difference difference_;
    Radix2Line extra_;
    std::size_t written_length_ = 0;
    std::uint64_t line_number_after_ = 0;  // of the last line compared after the first difference
    std::uint64_t lines_differing_ = 0;
    ValueDifference value_;
    // The line that the last block ended inside of, as far as it went.
    char tail_[longest_written] = {};
    // The written line being put together after the first difference.
    char written_[longest_written] = {};
    bool expected_open_ = false;  // the differing line goes on in the next block
    bool extra_present_ = false;
    bool first_open_ = false;  // the first differing line is still being written
    bool file_done_ = false;  // the file ended, or its lines are no longer compared
    bool abandoned_ = false;
};

void ComparingSink::start_copy(const char* start, std::size_t length, std::uint64_t lines_before) {
    if (copy_ == nullptr) return;
    copy_->append(start, length);
    file_.copy_from_here(*copy_);
    lines_before_copy_ = lines_before;
}

void ComparingSink::compare_line(std::string_view written, const Radix2Line* actual, bool missing) {
    ++line_number_after_;
    const bool whole = actual != nullptr && actual->length == actual->kept_length;
    if (actual == nullptr || !whole || std::string_view(actual->kept, actual->kept_length) != written)
        ++lines_differing_;
    if (value_.found) return;
    double expected = 0;
    coefficient_value_within(written.data(), written.size(), expected);
    double value = 0;
    const bool number =
        actual != nullptr && coefficient_value_within(actual->kept, actual->kept_length, value);
    if (number && relative_difference(expected, value) == 0) return;
    value_ = {true, line_number_after_, expected, value, number, missing};
}

void ComparingSink::take_after_difference(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (written_length_ < sizeof written_) written_[written_length_++] = bytes[i];
        if (bytes[i] != '\n') continue;
        const std::string_view written(written_, written_length_);
        written_length_ = 0;
        if (first_open_) {
            // The first differing line, whose line in the file was read there.
            first_open_ = false;
            compare_line(written, difference_.missing ? nullptr : &difference_.actual, difference_.missing);
            continue;
        }
        if (file_done_) {
            if (!abandoned_) compare_line(written, nullptr, true);
            continue;
        }
        file_.allow(file_.consumed() + longest_compared_line);
        Radix2Line actual;
        if (!file_.next(actual)) {
            file_done_ = true;
            compare_line(written, nullptr, true);
            continue;
        }
        ++file_lines_;
        if (!actual.has_line_feed && !file_.ended()) {
            // A line longer than any of tapsplit's: the file is not read further.
            file_done_ = abandoned_ = true;
            ++lines_differing_;
            continue;
        }
        compare_line(written, &actual, false);
    }
}

void ComparingSink::take(const char* bytes, std::size_t count) {
    const std::uint64_t lines_before = lines_;
    lines_ += line_feeds(bytes, count);
    bytes_ += count;
    if (expected_open_) {
        const void* feed = std::memchr(bytes, '\n', count);
        const std::size_t rest =
            feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(feed) - bytes) + 1 : count;
        append(difference_.expected, difference_.expected_length, sizeof difference_.expected, bytes, rest);
        expected_open_ = feed == nullptr;
    }
    if (difference_.found) {
        take_after_difference(bytes, count);
        return;
    }
    file_.allow(bytes_ + one_line);
    const std::size_t same = file_.take_same(bytes, count);
    if (same < count) {
        difference_.line = lines_before + line_feeds(bytes, same) + 1;
        differs_at(bytes, count, same);
        return;
    }
    // Keep the start of a line that the block ends inside of.
    std::size_t start = count;
    while (start > 0 && bytes[start - 1] != '\n') --start;
    if (start > 0) tail_length_ = 0;
    append(tail_, tail_length_, sizeof tail_, bytes + start, count - start);
}

// The file and the block differ at the block's byte `at`: the line there is
// the same in both up to that byte, from the start the block or the tail holds.
void ComparingSink::differs_at(const char* bytes, std::size_t count, std::size_t at) {
    difference_.found = true;
    std::size_t start = at;
    while (start > 0 && bytes[start - 1] != '\n') --start;
    char prefix[longest_written] = {};
    std::size_t prefix_length = 0;
    if (start == 0) append(prefix, prefix_length, sizeof prefix, tail_, tail_length_);
    append(prefix, prefix_length, sizeof prefix, bytes + start, at - start);

    const void* feed = std::memchr(bytes + at, '\n', count - at);
    const std::size_t end =
        feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(feed) - bytes) + 1 : count;
    append(difference_.expected, difference_.expected_length, sizeof difference_.expected, prefix,
           prefix_length);
    append(difference_.expected, difference_.expected_length, sizeof difference_.expected, bytes + at,
           end - at);
    expected_open_ = feed == nullptr;

    start_copy(prefix, prefix_length, difference_.line - 1);
    Radix2Line rest;
    const bool more = file_.next(rest);
    Radix2Line& actual = difference_.actual;
    append(actual.kept, actual.kept_length, sizeof actual.kept, prefix, prefix_length);
    append(actual.kept, actual.kept_length, sizeof actual.kept, rest.kept, rest.kept_length);
    actual.length = prefix_length + rest.length;
    actual.has_line_feed = rest.has_line_feed;
    difference_.missing = prefix_length == 0 && !more;
    file_lines_ = difference_.line - (difference_.missing ? 1 : 0);

    // From here on each written line is set against the file's next, for
    // how many differ and whether their numbers still hold tapsplit's values.
    line_number_after_ = difference_.line - 1;
    file_done_ = difference_.missing || (!actual.has_line_feed && file_.ended());
    if (!actual.has_line_feed && !file_.ended()) {
        // The file's line runs on past what may be read: it is not compared further.
        file_done_ = abandoned_ = true;
    }
    first_open_ = true;
    written_length_ = 0;
    append(written_, written_length_, sizeof written_, prefix, prefix_length);
    take_after_difference(bytes + at, count - at);
}

void ComparingSink::finish() {
    file_.allow((difference_.found ? file_.consumed() : bytes_) + one_line);
    if (!difference_.found) {
        file_lines_ = lines_;
        start_copy(nullptr, 0, lines_);
        extra_present_ = file_.next(extra_);
        if (extra_present_) ++file_lines_;
    }
    Radix2Line rest;
    while (file_.next(rest)) ++file_lines_;
}

// Where a line of the file the writer writes comes from.
struct Origin {
    int section = 0;
    std::uint64_t taps[2] = {};
    std::uint64_t source_lines[2] = {};
};

// The section of line `line` (from 1) of the file written for `taps` pieces,
// and the taps it is made of: the even taps, the odd taps, then the pair sums.
Origin section_of(std::uint64_t line, std::uint64_t taps) {
    const std::uint64_t half = taps / 2;
    Origin origin;
    if (line <= half) {
        origin.taps[0] = 2 * (line - 1);
    } else if (line <= taps) {
        origin.section = 1;
        origin.taps[0] = 2 * (line - half) - 1;
    } else {
        origin.section = 2;
        origin.taps[0] = 2 * (line - taps - 1);
        origin.taps[1] = origin.taps[0] + 1;
    }
    return origin;
}

// The source lines of the origin's taps, found by one more pass over the
// source's pieces: the written bytes tell no origins. False when the source
// no longer holds them.
bool find_source_lines(SourcePieces& pieces, Origin& origin) {
    if (!pieces.rewind()) return false;
    const std::uint64_t last = origin.section == 2 ? origin.taps[1] : origin.taps[0];
    Piece piece;
    std::uint64_t tap = 0;
    while (pieces.next(piece)) {
        if (!holds_coefficient(piece.line.text, piece.text_length)) continue;
        if (tap == origin.taps[0]) origin.source_lines[0] = piece.line_number;
        if (tap == origin.taps[1]) origin.source_lines[1] = piece.line_number;
        if (tap++ == last) return true;
    }
    return false;
}

class Reporter {
public:
    Reporter(Radix2Names names, Report& report) : names_(names), report_(report) {}

    void difference(const Difference& difference, const Origin& origin);
    void values(const ComparingSink& sink);
    void extra_line(const Radix2Line& extra, std::uint64_t written);
    void line_count(bool ended, std::uint64_t lines, std::uint64_t written);

private:
    Radix2Names names_;
    Report& report_;
};

void Reporter::difference(const Difference& difference, const Origin& origin) {
    const Radix2Line& actual = difference.actual;
    const std::string_view expected(difference.expected, difference.expected_length);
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
               written_form(body.substr(0, body.size() - 1)) != WrittenForm::none) {
        text << "a different number";
    } else {
        text << "not a number in the form tapsplit writes";
    }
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
    report_.always(names_.radix2, difference.line, Severity::error, text);
}

// Once the bytes differ: whether the numbers still have tapsplit's values
// (only the line ends, the spacing or the form of a number differ), or the
// first line whose value differs and by how much, and how many lines differ.
void Reporter::values(const ComparingSink& sink) {
    const ValueDifference& value = sink.value_difference();
    const std::uint64_t differing = sink.lines_differing();
    const auto count = [&sink, differing](MessageText& text) {
        if (!sink.compared_to_the_end()) text << "at least ";
        text.number(differing) << (differing == 1 ? " line differs" : " lines differ");
        if (sink.compared_to_the_end()) {
            text << " in all";
        } else {
            text << "; a line of the file runs on past any that tapsplit writes, and the file is compared no "
                    "further";
        }
    };
    MessageText text;
    if (!value.found) {
        text << "every number still has tapsplit's value; only the line ends, the spacing or the numbers' "
                "form "
                "differ: ";
        count(text);
        report_.note(names_.radix2, 0, text);
        return;
    }
    text << "the first line whose value differs: ";
    if (value.missing) {
        text << "the file ends before it, where tapsplit writes ";
        text.coefficient(value.expected);
    } else if (!value.actual_is_number) {
        text << "the file has no number where tapsplit writes ";
        text.coefficient(value.expected);
    } else {
        text << "the file has ";
        text.coefficient(value.actual) << " where tapsplit writes ";
        text.coefficient(value.expected) << ", a relative difference of ";
        text.coefficient(relative_difference(value.expected, value.actual));
    }
    text << "; ";
    count(text);
    report_.always(names_.radix2, value.line, Severity::error, text);
}

void Reporter::extra_line(const Radix2Line& extra, std::uint64_t written) {
    MessageText text;
    (text << "a line after the ").number(written) << " that tapsplit writes: ";
    text.quoted(extra.kept, extra.kept_length);
    report_.always(names_.radix2, written + 1, Severity::error, text);
}

// The file's line count where it is known to be wrong: the whole file was
// read, or more lines than the writer wrote were.
void Reporter::line_count(bool ended, std::uint64_t lines, std::uint64_t written) {
    MessageText text;
    if (ended && lines != written) {
        text.number(lines) << (lines == 1 ? " line" : " lines");
    } else if (!ended && lines > written) {
        (text << "more than ").number(written) << (written == 1 ? " line" : " lines");
    } else {
        return;
    }
    (text << " where tapsplit writes ").number(written);
    report_.always(names_.radix2, 0, Severity::error, text);
}

}  // namespace

Compared compare_radix2(SourcePieces& pieces, TextInput& input, const Checksum& first_pass, std::FILE* radix2,
                        Radix2Names names, const SourceVerdict& verdict, Report& report, std::string* copy,
                        LineWatch watch, std::span<const double> taps) {
    Radix2Reader file(radix2);
    ComparingSink sink(file, copy);
    TextOutput output(&ComparingSink::take, &sink);
    // The check's own reading found the value of every piece the writing
    // passes read, by the same rule: the sections written from those values
    // are the passes' bytes, without three more readings that find each
    // number again. The data must still be what the check read.
    const bool held = verdict.taps > 0 && taps.size() == verdict.taps;
    const TapCount counted{static_cast<int>(verdict.taps), std::nullopt, first_pass};
    const Outcome ending = held ? write_radix2_sections(taps, output, watch)
                                : write_radix2_file(input, output, counted, names.source, watch);
    output.close();
    if (held && input.checksum_to_end() != first_pass) return {Comparison::source_changed, 0};
    // The same passes over the same pieces end as the check found, unless the
    // source changed in between.
    if (ending.kind() != verdict.ending) return {Comparison::source_changed, 0};
    sink.finish();

    Compared compared{Comparison::matches, sink.lines_written(), sink.lines_before_copy()};
    Reporter reporter(names, report);
    if (sink.difference().found) {
        Origin origin = section_of(sink.difference().line, verdict.taps);
        if (!find_source_lines(pieces, origin)) return {Comparison::source_changed, 0};
        reporter.difference(sink.difference(), origin);
        reporter.values(sink);
        compared.comparison = Comparison::differs;
    } else if (sink.has_extra_line()) {
        reporter.extra_line(sink.extra_line(), compared.lines);
        compared.comparison = Comparison::differs;
    }
    reporter.line_count(file.ended(), sink.file_lines(), compared.lines);
    return compared;
}

}  // namespace tapsplit::check
