#include "check/check_run.hpp"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "check/message_text.hpp"
#include "check/options.hpp"
#include "check/radix2_compare.hpp"
#include "check/report.hpp"
#include "check/response_run.hpp"
#include "check/source_check.hpp"
#include "core/console.hpp"
#include "core/platform/files.hpp"
#include "core/source_file.hpp"
#include "core/text_input.hpp"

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
    "  -h, --help        show this text\n"
    "      --version     show the version\n"
    "      --response TSV  write the magnitude response of SOURCE (with RADIX2FILE\n"
    "                    also of the rebuilt structure) to TSV, a table\n"
    "      --plot SVG    draw the same in SVG, a picture\n"
    "      --points K    frequencies from 0 to half the sample rate (2048)\n"
    "      --            end of the options\n"
    "\n"
    "Exit status: 0 tapsplit converts SOURCE and nothing is amiss; 1 it converts\n"
    "it, with warnings; 2 it refuses SOURCE or stops in a pair sum, or RADIX2FILE\n"
    "differs; 3 the check could not run, or a file could not be written.\n";

// A file to read, possibly a pipe: one that cannot be read twice comes with a
// copy to read it again from.
bool open_input(const char* name, std::FILE* standard_input, SourceFile& source) {
    if (std::strcmp(name, "-") == 0) return take_source(standard_input, source);
    return open_source(name, source);
}

// The radix-2 file is read at three places at once: one that cannot be read
// twice is first copied whole.
std::FILE* seekable(SourceFile& file) {
    if (file.spool == nullptr) return file.file;
    char block[8192];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file.file)) > 0) {
        if (std::fwrite(block, 1, got, file.spool) != got) return nullptr;
    }
    return std::fflush(file.spool) == 0 ? file.spool : nullptr;
}

int cannot_run(const Streams& streams, const char* problem, const char* name) {
    MessageText text;
    text << "tapsplit-check: " << problem;
    if (name != nullptr) text.name(name);
    if (std::strcmp(problem, "cannot open ") == 0) {
        text << ": no such file, no access, or a folder\n";
    } else if (std::strcmp(problem, "cannot write ") == 0) {
        text << ": no such folder, no access, no room, or not a regular file\n";
    } else {
        text << "\n";
    }
    show_native(streams.err, text.view());
    return status_cannot_run;
}

int usage_error(const Streams& streams, const Request& request) {
    MessageText text;
    text << "tapsplit-check: " << request.problem;
    if (request.word != nullptr) text.name(request.word);
    text << "\n" << usage_line << "Try 'tapsplit-check --help'.\n";
    show_native(streams.err, text.view());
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
    switch (verdict.verdict) {
        case Verdict::converts:
            text << "tapsplit converts this file (status 0)";
            break;
        case Verdict::no_number:
            (text << "tapsplit refuses this file at line ").number(verdict.refused_line)
                << " (status 1): Error: flt pnt number not found:";
            break;
        case Verdict::odd_count:
            text << "tapsplit refuses this file (status 1): Error: # of taps and filter coeff. must be even!";
            break;
        case Verdict::empty:
            text << "tapsplit refuses this file (status 1): Error: input file is empty";
            break;
        case Verdict::too_many:
            text << "tapsplit refuses this file (status 1): Error: # of taps exceeds 32766!";
            break;
        case Verdict::pair_sum:
            (text << "tapsplit stops in the pair sum of lines ").number(verdict.fault_lines[0]);
            (text << " and ").number(verdict.fault_lines[1]);
            text << (verdict.fault == SumFault::overflow ? " (status 132): run-time error M6104: MATH"
                                                         : " (status 129): run-time error M6101: MATH");
            break;
    }
    report.note(name, text.view());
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

// The status the verdict and the comparison with the radix-2 file give.
int verdict_status(const Request& request, const Streams& streams, SourcePieces& pieces, std::FILE* radix2,
                   const SourceVerdict& verdict, Report& report) {
    const bool converts = verdict.verdict == Verdict::converts;
    if (radix2 == nullptr) {
        if (!converts) return status_refused;
        return report.warnings() == 0 ? status_converts : status_warnings;
    }

    MessageText text;
    text << "summary: ";
    if (!converts && verdict.verdict != Verdict::pair_sum) {
        text << "not compared: tapsplit refuses ";
        text.name(request.source) << " and writes no file";
        report.note(request.radix2, text.view());
        return status_refused;
    }
    if (!pieces.rewind()) return cannot_run(streams, "cannot read again ", request.source);
    const std::uint64_t pairs = converts ? verdict.taps / 2 : verdict.fault_pair;
    const std::uint64_t warnings = report.warnings();
    const Comparison comparison =
        compare_radix2(pieces, radix2, {request.source, request.radix2}, verdict.taps, pairs, report);
    if (comparison == Comparison::source_changed)
        return cannot_run(streams, "changed while being read: ", request.source);
    text << (comparison == Comparison::matches ? "matches " : "differs from ")
         << (converts ? "what tapsplit writes from "
                      : "the file tapsplit leaves when it stops in a pair sum, from ");
    text.name(request.source);
    if (comparison == Comparison::matches) (text << " (").number(verdict.taps + pairs) << " lines)";
    report.note(request.radix2, text.view());
    if (!converts || comparison != Comparison::matches) return status_refused;
    return warnings == 0 ? status_converts : status_warnings;
}

// The output files are new files of their own: never a file the check reads,
// and not the same file twice.
// TODO(identity): a minimal check until one identity rule covers every file
// the check is given.
const char* output_clash(const Request& request, const Inputs& inputs) {
    const char* const outputs[2] = {request.table, request.plot};
    for (const char* output : outputs) {
        if (output == nullptr) continue;
        if (std::strcmp(output, request.source) == 0 ||
            (inputs.source.file != nullptr && platform::is_file_named(inputs.source.file, output)))
            return output;
        if (request.radix2 != nullptr &&
            (std::strcmp(output, request.radix2) == 0 ||
             (inputs.radix2.file != nullptr && platform::is_file_named(inputs.radix2.file, output))))
            return output;
    }
    if (request.table == nullptr || request.plot == nullptr) return nullptr;
    std::error_code error;
    if (std::strcmp(request.table, request.plot) == 0 ||
        std::filesystem::equivalent(request.table, request.plot, error))
        return request.plot;
    return nullptr;
}

// The responses, their summary line and their files, after the check.
int show_the_response(const Request& request, const Streams& streams, SourcePieces& pieces, std::FILE* radix2,
                      const SourceVerdict& verdict, Report& report, int status) {
    ResponseJob job;
    job.source_name = request.source;
    job.verdict = &verdict;
    job.radix2_name = request.radix2;
    job.radix2 = radix2;
    job.table = request.table;
    job.plot = request.plot;
    job.points = request.points;
    const ResponseOutcome outcome = show_response(job, pieces, report);
    switch (outcome.end) {
        case ResponseEnd::done:
            return status;
        case ResponseEnd::cannot_read_again:
            return cannot_run(streams, "cannot read again ", request.source);
        case ResponseEnd::source_changed:
            return cannot_run(streams, "changed while being read: ", request.source);
        case ResponseEnd::cannot_write:
            break;
    }
    return cannot_run(streams, "cannot write ", outcome.name);
}

int check(const Request& request, const Streams& streams) {
    Inputs inputs{streams.in, {}, {}};
    if (!open_input(request.source, streams.in, inputs.source))
        return cannot_run(streams, "cannot open ", request.source);
    std::FILE* radix2 = nullptr;
    if (request.radix2 != nullptr) {
        if (!open_input(request.radix2, streams.in, inputs.radix2) ||
            (radix2 = seekable(inputs.radix2)) == nullptr)
            return cannot_run(streams, "cannot open ", request.radix2);
    }
    if (const char* clash = output_clash(request, inputs); clash != nullptr)
        return cannot_run(
            streams,
            "an output file must be a file of its own, not SOURCE, RADIX2FILE or the other output: ", clash);

    TextInput input(inputs.source.file);
    if (inputs.source.spool != nullptr) input.copy_to(inputs.source.spool);
    SourcePieces pieces(input);
    Report report(streams.out);
    const SourceVerdict verdict = check_source(pieces, input, request.source, report);
    report.held_back(request.source);
    summarize_source(request.source, verdict, report);
    const int status = verdict_status(request, streams, pieces, radix2, verdict, report);
    if (status == status_cannot_run) return status;
    if (request.radix2 == nullptr && request.table == nullptr && request.plot == nullptr) return status;
    return show_the_response(request, streams, pieces, radix2, verdict, report, status);
}

}  // namespace

int check_run(std::size_t word_count, const char* const* words, const Streams& streams) {
    const Request request = parse_command_line(word_count, words);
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

}  // namespace tapsplit::check
