#include "check/check_run.hpp"

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "check/message_text.hpp"
#include "check/options.hpp"
#include "check/radix2_compare.hpp"
#include "check/report.hpp"
#include "check/response_run.hpp"
#include "check/source_check.hpp"
#include "check/source_values.hpp"
#include "check/written_lines.hpp"
#include "core/checksum.hpp"
#include "core/console.hpp"
#include "core/limits.hpp"
#include "core/outcome.hpp"
#include "core/same_file.hpp"
#include "core/source_file.hpp"
#include "core/text_input.hpp"
#include "core/writing_passes.hpp"

#ifndef TAPSPLIT_VERSION
#define TAPSPLIT_VERSION "unknown"
#endif

namespace tapsplit::check {
namespace {

constexpr const char* usage_line = "Usage: tapsplit-check [OPTION]... [--] SOURCE [RADIX2FILE]\n";

constexpr const char* help_text =
    "Shows how tapsplit reads the direct coefficient file SOURCE, one coefficient\n"
    "a line: each line that probably reads differently from what its author meant\n"
    "(a warning), each problem for which tapsplit refuses the file or stops (an\n"
    "error), then a summary: the tap count and how tapsplit's run would end.\n"
    "With RADIX2FILE, also whether that file is byte for byte what tapsplit\n"
    "writes from SOURCE, and how closely the structure rebuilt from its three\n"
    "sections realizes SOURCE's response. SOURCE - reads standard input.\n"
    "\n"
    "  -h, --help          show this text\n"
    "      --version       show the version\n"
    "      --response TSV  write the magnitude response of SOURCE (with RADIX2FILE\n"
    "                      also of the rebuilt structure) to TSV, a table\n"
    "      --plot SVG      draw the same in SVG, a picture\n"
    "      --points K      frequencies from 0 to half the sample rate (2048)\n"
    "      --              end of the options\n"
    "\n"
    "Exit status: 0 tapsplit converts SOURCE and nothing is amiss; 1 it converts\n"
    "it, with warnings; 2 it refuses SOURCE or stops in a pair sum, or RADIX2FILE\n"
    "differs; 3 the check could not run, or a file could not be written.\n";

bool names_standard_input(const char* name) { return name != nullptr && std::strcmp(name, "-") == 0; }

// A file to read, possibly a pipe: one that is read again comes with a copy
// when it cannot be read twice.
bool open_input(const char* name, std::FILE* standard_input, SourceFile& source, Reading reading) {
    if (names_standard_input(name)) return take_source(standard_input, source, reading);
    return open_source(name, source, reading);
}

int cannot_run(const Streams& streams, const char* problem, const char* name) {
    MessageText text;
    text << "tapsplit-check: " << problem;
    if (name != nullptr) text.name(name);
    if (std::strcmp(problem, "cannot open ") == 0) {
        text << ": no such file, no access, or a folder";
    } else if (std::strcmp(problem, "cannot write ") == 0) {
        text << ": no such folder, no access, no room, or not a regular file";
    }
    show_line(streams.err, text);
    return status_cannot_run;
}

int usage_error(const Streams& streams, const Request& request) {
    MessageText text;
    text << "tapsplit-check: " << request.problem;
    if (request.word != nullptr) text.name(request.word);
    text << "\n" << usage_line << "Try 'tapsplit-check --help'.";
    show_line(streams.err, text);
    return status_cannot_run;
}

// A verdict that could not be written is no verdict: the check did not run.
int cannot_write(const Streams& streams) {
    show_native(streams.err, "tapsplit-check: cannot write to standard output\n");
    return status_cannot_run;
}

// A file the check is given, by the part it plays, for the message that
// refuses two of them that are one file.
struct Part {
    const char* part;
    const char* name;  // null for the standard output
};

int same_file(const Streams& streams, const Part& earlier, const Part& later) {
    MessageText text;
    text << "tapsplit-check: " << later.part;
    if (later.name != nullptr) (text << " ").name(later.name);
    text << " is the same file as " << earlier.part;
    if (earlier.name != nullptr) (text << " ").name(earlier.name);
    show_line(streams.err, text);
    return status_cannot_run;
}

void counts(MessageText& text, const SourceVerdict& verdict, const Report& report) {
    text.number(verdict.taps) << (verdict.taps == 1 ? " tap, " : " taps, ");
    text.number(report.warnings()) << (report.warnings() == 1 ? " warning, " : " warnings, ");
    text.number(report.errors()) << (report.errors() == 1 ? " error: " : " errors: ");
}

void summarize_source(const char* name, const SourceVerdict& verdict, Report& report) {
    MessageText text;
    text << "summary: ";
    counts(text, verdict, report);
    if (verdict.converts()) {
        text << "tapsplit converts this file";
    } else if (verdict.stops_in_pair_sum()) {
        (text << "tapsplit stops in the pair sum of lines ").number(verdict.fault_lines[0]);
        (text << " and ").number(verdict.fault_lines[1]);
    } else {
        text << "tapsplit refuses this file";
        if (verdict.ending == Ending::no_number) (text << " at line ").number(verdict.refused_line);
    }
    (text << " (status ").number(static_cast<std::uint64_t>(status_of(verdict.ending))) << ")";
    if (verdict.rest_unread) {
        (text << ": more than ").number(static_cast<std::uint64_t>(max_taps))
            << " pieces; the message depends on the rest of the data, which was not read";
    } else if (!verdict.converts()) {
        text << ": " << first_line_of(verdict.ending);
    }
    report.summary(name, verdict.taps, text);
}

// The files the check reads, closed when it ends; standard input stays open.
struct Inputs {
    std::FILE* standard_input;
    SourceFile source;
    SourceFile radix2;
    ~Inputs() {
        close(radix2);
        close(source);
    }
    void close(SourceFile& file) const {
        if (file.file == standard_input) file.file = nullptr;
        close_source(file);
    }
};

// What the comparison leaves for the response: the bytes it read of the
// radix-2 file, and, where the file matches, the numbers the writer wrote.
struct Radix2Taken {
    std::string bytes;
    std::optional<WrittenLines> written;
    bool matches = false;
};

// The status the verdict and the comparison with the radix-2 file give.
int verdict_status(const Request& request, const Streams& streams, SourcePieces& pieces, TextInput& input,
                   std::FILE* radix2, const SourceVerdict& verdict, Report& report, Radix2Taken& taken) {
    if (radix2 == nullptr) {
        if (!verdict.converts()) return status_refused;
        return report.warnings() == 0 ? status_converts : status_warnings;
    }

    MessageText text;
    text << "summary: ";
    if (!verdict.converts() && !verdict.stops_in_pair_sum()) {
        text << "not compared: tapsplit refuses ";
        text.name(request.source) << " and writes no file";
        report.note(request.radix2, text);
        return status_refused;
    }
    // The first pass read the source to its end: each pass of the comparison
    // must read those very bytes.
    const Checksum first_pass = input.checksum_to_end();
    if (!pieces.rewind()) return cannot_run(streams, "cannot read again ", request.source);
    const std::uint64_t warnings = report.warnings();
    // The response compares the file only where the converter writes one.
    LineWatch watch;
    if (verdict.converts()) {
        taken.written.emplace(static_cast<std::size_t>(verdict.taps / 2 * 3));
        watch = {&WrittenLines::seen, &*taken.written};
    }
    const Compared compared =
        compare_radix2(pieces, input, first_pass, radix2, {request.source, request.radix2}, verdict, report,
                       &taken.bytes, watch);
    if (compared.comparison == Comparison::source_changed)
        return cannot_run(streams, "changed while being read: ", request.source);
    const bool matches = compared.comparison == Comparison::matches;
    taken.matches = matches;
    text << (matches ? "matches " : "differs from ")
         << (verdict.converts() ? "what tapsplit writes from "
                                : "the file tapsplit leaves when it stops in a pair sum, from ");
    text.name(request.source);
    if (matches) (text << " (").number(compared.lines) << " lines)";
    report.note(request.radix2, text);
    if (!verdict.converts() || !matches) return status_refused;
    return warnings == 0 ? status_converts : status_warnings;
}

// The responses, their summary line and their files, after the check.
int show_the_response(const Request& request, const Streams& streams, const ResponseInputs& inputs,
                      Report& report, int status) {
    ResponseJob job;
    job.source_name = request.source;
    job.radix2_name = request.radix2;
    job.table = request.table;
    job.plot = request.plot;
    job.points = request.points;
    const char* const unwritten = show_response(job, inputs, report);
    return unwritten == nullptr ? status : cannot_run(streams, "cannot write ", unwritten);
}

// Two files the check is given that are one file, by the parts they play; the
// table and the picture are looked up by name, since they are not yet written.
// Two outputs that are no file yet are one when their names are.
std::optional<std::pair<Part, Part>> shared_file(const Request& request, const Streams& streams,
                                                 const Inputs& inputs) {
    GivenFile files[5] = {{nullptr, streams.out}, {request.source, inputs.source.file}};
    Part parts[5] = {{"standard output", nullptr},
                     {"SOURCE", request.source},
                     {"", nullptr},
                     {"", nullptr},
                     {"", nullptr}};
    std::size_t count = 2;
    const auto add = [&](const char* part, const char* name, std::FILE* file) {
        if (name == nullptr) return;
        files[count] = {name, file};
        parts[count] = {part, name};
        ++count;
    };
    // RADIX2FILE is looked up by its name, not opened: a FIFO opened a second
    // time would wait for a writer that has gone.
    add("RADIX2FILE", request.radix2, names_standard_input(request.radix2) ? streams.in : nullptr);
    add("TSV", request.table, nullptr);
    add("SVG", request.plot, nullptr);
    if (const auto shared = first_shared_file(std::span<const GivenFile>(files, count)))
        return std::pair{parts[shared->earlier], parts[shared->later]};
    if (request.table != nullptr && request.plot != nullptr && std::strcmp(request.table, request.plot) == 0)
        return std::pair{parts[count - 2], parts[count - 1]};
    return std::nullopt;
}

int check(const Request& request, const Streams& streams) {
    Inputs inputs{streams.in, {}, {}};
    // The source is read again only for a comparison; the radix-2 file is
    // read once, as the comparison goes, and never copied.
    const bool compares = request.radix2 != nullptr;
    if (!open_input(request.source, streams.in, inputs.source, compares ? Reading::again : Reading::once))
        return cannot_run(streams, "cannot open ", request.source);
    // Before a byte is read: the check's own output read back as the source,
    // an output written over an input, or one pipe read as two files, gives a
    // verdict on nothing the user meant.
    if (const auto shared = shared_file(request, streams, inputs))
        return same_file(streams, shared->first, shared->second);
    if (compares && !open_input(request.radix2, streams.in, inputs.radix2, Reading::once))
        return cannot_run(streams, "cannot open ", request.radix2);

    TextInput input(inputs.source.file);
    if (inputs.source.spool != nullptr) input.copy_to(inputs.source.spool);
    SourcePieces pieces(input);
    Report report(streams.out, streams.collector);
    // The response needs the source's values: they are taken as the check
    // reads each piece, so that the source is not read again for them.
    const bool responds = compares || request.table != nullptr || request.plot != nullptr;
    SourceValues values(static_cast<std::size_t>(max_taps));
    const SourceVerdict verdict = check_source(pieces, input, inputs.source.on_disk, request.source, report,
                                               responds ? &values : nullptr);
    report.held_back(request.source);
    summarize_source(request.source, verdict, report);
    // Nothing more can reach the user; the status says so (check_run()).
    if (std::ferror(streams.out) != 0) return status_cannot_run;
    Radix2Taken taken;
    const int status =
        verdict_status(request, streams, pieces, input, inputs.radix2.file, verdict, report, taken);
    if (status == status_cannot_run || !responds) return status;
    const WrittenLines* const written = taken.matches && taken.written ? &*taken.written : nullptr;
    return show_the_response(request, streams, {&verdict, &values, inputs.radix2.file, &taken.bytes, written},
                             report, status);
}

int run_request(const Request& request, const Streams& streams) {
    switch (request.kind) {
        case Request::Kind::help:
            show_native(streams.out, usage_line);
            show_native(streams.out, help_text);
            return status_converts;
        case Request::Kind::version:
            show_native(streams.out, "tapsplit-check " TAPSPLIT_VERSION "\n");
            return status_converts;
        case Request::Kind::usage_error:
            return usage_error(streams, request);
        case Request::Kind::check:
            break;
    }
    return check(request, streams);
}

}  // namespace

int check_run(std::size_t word_count, const char* const* words, const Streams& streams) {
    const int status = run_request(parse_command_line(word_count, words), streams);
    if (std::fflush(streams.out) != 0 || std::ferror(streams.out) != 0) return cannot_write(streams);
    return status;
}

int close_output(int status, const Streams& streams) {
    // The close is the last write: a file system may refuse the data only then.
    if (std::fclose(streams.out) != 0 && status != status_cannot_run) return cannot_write(streams);
    return status;
}

}  // namespace tapsplit::check
