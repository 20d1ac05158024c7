#include "check/check_run.hpp"

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "check/message_text.hpp"
#include "check/options.hpp"
#include "check/output_file.hpp"
#include "check/radix2_compare.hpp"
#include "check/radix2_output.hpp"
#include "check/report.hpp"
#include "check/response_run.hpp"
#include "check/source_check.hpp"
#include "check/source_repair.hpp"
#include "check/source_values.hpp"
#include "check/written_check.hpp"
#include "check/written_lines.hpp"
#include "core/checksum.hpp"
#include "core/console.hpp"
#include "core/limits.hpp"
#include "core/outcome.hpp"
#include "core/platform/files.hpp"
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
    "a line: each kind of problem once, at its first line, for lines that probably\n"
    "read differently from what their author meant (a warning) and for problems\n"
    "for which tapsplit refuses the file or stops (an error), then a summary: the\n"
    "tap count and how tapsplit's run would end. With RADIX2FILE, also whether\n"
    "that file is byte for byte what tapsplit writes from SOURCE, whether every\n"
    "number still has tapsplit's value, and how closely the structure rebuilt\n"
    "from its three sections realizes SOURCE's response. SOURCE - reads standard\n"
    "input.\n"
    "\n"
    "  -h, --help          show this text\n"
    "      --version       show the version\n"
    "      --all           show every line's diagnostic, not one of each kind\n"
    "      --fix FIXED     write FIXED, a copy of SOURCE that tapsplit reads as\n"
    "                      meant (a row split, a header, comments, blank lines,\n"
    "                      brackets, a byte-order mark or UTF-16 removed, decimal\n"
    "                      commas and D exponents turned into points and E),\n"
    "                      then check FIXED instead of SOURCE\n"
    "      --column K      with --fix, keep the K-th number of each line of a table\n"
    "      --output DEST   write what tapsplit writes into DEST, only when the\n"
    "                      check ends with status 0 (from FIXED with --fix)\n"
    "      --response TSV  write the magnitude response of SOURCE (with RADIX2FILE\n"
    "                      also of the rebuilt structure) to TSV, a table\n"
    "      --plot SVG      draw the same in SVG, a picture\n"
    "      --points K      frequencies from 0 to half the sample rate (2048)\n"
    "      --              end of the options\n"
    "\n"
    "Exit status: 0 tapsplit converts SOURCE (or FIXED) and nothing is amiss;\n"
    "1 it converts it, with warnings; 2 it refuses it or stops in a pair sum,\n"
    "RADIX2FILE differs, or --fix cannot repair SOURCE (FIXED is then not\n"
    "written); 3 the check could not run, or a file could not be written.\n";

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

// One direct coefficient file checked, as tapsplit reads it: its diagnostics
// and summary, then, with a radix-2 file, the comparison.
struct FileCheck {
    int status = status_cannot_run;
    SourceVerdict verdict;
};

// The file the check reads: SOURCE, or FIXED with --fix.
struct CheckedFile {
    TextInput* input;
    const char* name;
    bool on_disk;
};

// What the comparison leaves for the response: the numbers the writer wrote,
// and where the radix-2 file differs, the bytes it read of the file from the
// line after the first `lines_before`, which are the writer's.
struct Radix2Taken {
    std::string bytes;
    std::uint64_t lines_before = 0;
    std::optional<WrittenLines> written;
    bool matches = false;
};

// `values`, when not null, gathers the file's values as the check reads it.
// With `written`, the file was checked as it was written, into written's
// report, which is then `report`: it is not read for that again.
FileCheck check_file(const CheckedFile& file, std::FILE* radix2, const char* radix2_name, Report& report,
                     const Streams& streams, SourceValues* values, Radix2Taken& taken,
                     WrittenCheck* written = nullptr) {
    FileCheck result;
    TextInput& input = *file.input;
    const char* const name = file.name;
    SourcePieces pieces(input);
    const SourceVerdict verdict = written != nullptr
                                      ? written->finish()
                                      : check_source(pieces, input, file.on_disk, name, report, values);
    result.verdict = verdict;
    report.show_kinds(name);
    summarize_source(name, verdict, report);
    // Nothing more can reach the user; the status says so (check_run()).
    if (std::ferror(streams.out) != 0) return result;
    if (radix2 == nullptr) {
        result.status = !verdict.converts()      ? status_refused
                        : report.warnings() == 0 ? status_converts
                                                 : status_warnings;
        return result;
    }

    MessageText text;
    text << "summary: ";
    if (!verdict.converts() && !verdict.stops_in_pair_sum()) {
        text << "not compared: tapsplit refuses ";
        text.name(name) << " and writes no file";
        report.line(radix2_name, text);
        result.status = status_refused;
        return result;
    }
    // The first pass read the source to its end: each pass of the comparison
    // must read those very bytes.
    const Checksum first_pass = input.checksum_to_end();
    if (!pieces.rewind()) {
        cannot_run(streams, "cannot read again ", name);
        return result;
    }
    const std::uint64_t warnings = report.warnings();
    // The response compares the file only where the converter writes one.
    LineWatch watch;
    std::string* copy = nullptr;
    if (verdict.converts()) {
        taken.written.emplace(static_cast<std::size_t>(verdict.taps / 2 * 3));
        watch = {&WrittenLines::seen, &*taken.written};
        copy = &taken.bytes;
    }
    const std::span<const double> taps =
        values != nullptr ? std::span<const double>(values->taps()) : std::span<const double>();
    const Compared compared = compare_radix2(pieces, input, first_pass, radix2, {name, radix2_name}, verdict,
                                             report, copy, watch, taps);
    if (compared.comparison == Comparison::source_changed) {
        cannot_run(streams, "changed while being read: ", name);
        return result;
    }
    const bool matches = compared.comparison == Comparison::matches;
    taken.matches = matches;
    taken.lines_before = compared.lines_before_copy;
    text << (matches ? "matches " : "differs from ")
         << (verdict.converts() ? "what tapsplit writes from "
                                : "the file tapsplit leaves when it stops in a pair sum, from ");
    text.name(name);
    if (matches) (text << " (").number(compared.lines) << " lines)";
    report.line(radix2_name, text);
    if (!verdict.converts() || !matches) {
        result.status = status_refused;
    } else {
        result.status = warnings == 0 ? status_converts : status_warnings;
    }
    return result;
}

// --output: the radix-2 file, written only when the check ends with 0.
int write_output(const Request& request, const FileCheck& checked, TextInput& input, const char* name,
                 OutputFile& destination, Report& report, const Streams& streams) {
    MessageText text;
    text << "summary: ";
    if (checked.status != status_converts) {
        (text << "not written: the check ends with status ")
            .number(static_cast<std::uint64_t>(checked.status));
        report.line(request.output, text);
        return checked.status;
    }
    if (!destination.open(request.output) || !write_radix2_output(input, name, destination))
        return cannot_run(streams, "cannot write ", request.output);
    return status_converts;
}

// The responses, their summary line and their files, after the check of
// the file named `name`.
int show_the_response(const Request& request, const char* name, const Streams& streams,
                      const ResponseInputs& inputs, Report& report, int status) {
    ResponseJob job;
    job.source_name = name;
    job.radix2_name = request.radix2;
    job.table = request.table;
    job.plot = request.plot;
    job.points = request.points;
    const char* const unwritten = show_response(job, inputs, report);
    return unwritten == nullptr ? status : cannot_run(streams, "cannot write ", unwritten);
}

// Two files the check is given that are one file, by the parts they play.
// RADIX2FILE is looked up by its name, not opened: a FIFO opened a second
// time would wait for a writer that has gone; the files the check writes are
// not made yet, and two of them are one when they would stand under the same
// name in the same folder.
std::optional<std::pair<Part, Part>> shared_file(const Request& request, const Streams& streams,
                                                 const Inputs& inputs) {
    GivenFile files[7] = {{nullptr, streams.out}, {request.source, inputs.source.file}};
    Part parts[7] = {{"standard output", nullptr},
                     {"SOURCE", request.source},
                     {"", nullptr},
                     {"", nullptr},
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
    add("RADIX2FILE", request.radix2, names_standard_input(request.radix2) ? streams.in : nullptr);
    add("FIXED", request.fixed, nullptr);
    add("DEST", request.output, nullptr);
    add("TSV", request.table, nullptr);
    add("SVG", request.plot, nullptr);
    if (const auto shared = first_shared_file(std::span<const GivenFile>(files, count)))
        return std::pair{parts[shared->earlier], parts[shared->later]};
    return std::nullopt;
}

int check(const Request& request, const Streams& streams) {
    Inputs inputs{streams.in, {}, {}};
    // The source is read again for a comparison, a repair or a conversion,
    // and where every diagnostic is shown as it is met (whether the lines are
    // a table is read first); the radix-2 file is read once, as the
    // comparison goes, and never copied.
    const bool compares = request.radix2 != nullptr;
    const bool again = compares || request.fixed != nullptr || request.output != nullptr ||
                       request.every_diagnostic || streams.collector != nullptr;
    if (!open_input(request.source, streams.in, inputs.source, again ? Reading::again : Reading::once))
        return cannot_run(streams, "cannot open ", request.source);
    // Before a byte is read: the check's own output read back as the source,
    // an output written over an input or another output, or one pipe read as
    // two files, gives a verdict on nothing the user meant.
    if (const auto shared = shared_file(request, streams, inputs))
        return same_file(streams, shared->first, shared->second);
    if (compares && !open_input(request.radix2, streams.in, inputs.radix2, Reading::once))
        return cannot_run(streams, "cannot open ", request.radix2);

    // Where the source stands, which every reading of it starts from.
    const std::uint64_t start = platform::position_of(inputs.source.file);
    TextInput input(inputs.source.file);
    if (inputs.source.spool != nullptr) input.copy_to(inputs.source.spool);
    Report report(streams.out, request.every_diagnostic ? Report::Mode::every_one : Report::Mode::grouped,
                  streams.collector);
    CheckedFile checked{&input, request.source, inputs.source.on_disk};
    OutputFile fixed;
    std::optional<TextInput> fixed_input;
    // The response needs the values of the file checked: they are taken as
    // the check reads each piece, so that it is not read again for them.
    const bool responds = compares || request.table != nullptr || request.plot != nullptr;
    // Where the diagnostics of the repaired copy are held until its summary
    // (not streamed, and none of its values needed), the copy is checked as
    // it is written instead of read back.
    std::optional<WrittenCheck> as_written;
    if (request.fixed != nullptr && !responds && !report.streams())
        as_written.emplace(request.fixed, streams.out);
    if (request.fixed != nullptr) {
        switch (repair_source(inputs.source, start, input, request.column, {request.source, request.fixed},
                              fixed, report, as_written ? &*as_written : nullptr)) {
            case RepairStep::written:
                break;
            case RepairStep::refused:
                return status_refused;
            case RepairStep::cannot_read:
                return cannot_run(streams, "cannot read again ", request.source);
            case RepairStep::cannot_write:
                return cannot_run(streams, "cannot write ", request.fixed);
        }
        checked = {&fixed_input.emplace(fixed.stream()), request.fixed, true};
    }
    WrittenCheck* const checked_as_written = as_written && as_written->usable() ? &*as_written : nullptr;
    Report& checking = checked_as_written != nullptr ? checked_as_written->report() : report;

    SourceValues values(responds ? static_cast<std::size_t>(max_taps) : 0);
    Radix2Taken taken;
    const FileCheck result = check_file(checked, inputs.radix2.file, request.radix2, checking, streams,
                                        responds ? &values : nullptr, taken, checked_as_written);
    if (result.status == status_cannot_run) return result.status;
    int status = result.status;
    if (responds) {
        const WrittenLines* const written = taken.written ? &*taken.written : nullptr;
        status = show_the_response(request, checked.name, streams,
                                   {&result.verdict, &values, inputs.radix2.file, &taken.bytes,
                                    taken.lines_before, written, taken.matches},
                                   checking, status);
        if (status == status_cannot_run) return status;
    }
    if (request.fixed != nullptr && !result.verdict.converts()) {
        MessageText text;
        text << "summary: not written: tapsplit would not convert it either";
        checking.line(request.fixed, text);
        return status_refused;
    }
    OutputFile destination;
    if (request.output != nullptr)
        status = write_output(request, result, *checked.input, checked.name, destination, checking, streams);
    if (status == status_cannot_run) return status;
    if (request.fixed != nullptr && !fixed.commit())
        return cannot_run(streams, "cannot write ", request.fixed);
    if (request.output != nullptr && status == status_converts) {
        if (!destination.commit()) return cannot_run(streams, "cannot write ", request.output);
        MessageText text;
        text << "summary: written by tapsplit's own writer from ";
        text.name(checked.name);
        (text << " (").number(result.verdict.taps / 2 * 3) << " lines)";
        checking.line(request.output, text);
    }
    return status;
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
