#include "check/response_run.hpp"

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "check/decimal_text.hpp"
#include "check/message_text.hpp"
#include "check/output_file.hpp"
#include "check/radix2_values.hpp"
#include "check/rebuilt_structure.hpp"
#include "check/response.hpp"
#include "check/response_table.hpp"
#include "check/svg_plot.hpp"
#include "core/limits.hpp"

namespace tapsplit::check {
namespace {

// Why nothing can be drawn from the source's numbers, or null.
const char* nothing_to_draw(const SourceValues& values) {
    if (values.too_many()) return "more than 32766 numbers";
    if (values.taps().empty()) return "no line holds a number";
    if (values.infinite_line() != 0) return "a number reads as an infinity, so the response is infinite";
    for (const double tap : values.taps()) {
        if (tap != 0) return nullptr;
    }
    return "every coefficient is zero, so the response is zero at every frequency";
}

// The structure rebuilt from the radix-2 file, or the reason it cannot be.
struct Rebuilt {
    bool built = false;
    RebuiltDifference difference;
    CoefficientDifference coefficients;
};

// The structure that sections of numbers make, unless a line reads as an infinity.
bool build(const std::vector<double>& taps, const std::vector<double>& sections, Rebuilt& rebuilt,
           MessageText& why_not) {
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (std::isinf(sections[i])) {
            (why_not << "line ").number(i + 1) << " reads as an infinity";
            return false;
        }
    }
    rebuilt.built = true;
    rebuilt.difference = rebuilt_difference(taps, sections);
    return true;
}

Rebuilt rebuild(const ResponseInputs& inputs, const std::vector<double>& taps, MessageText& why_not) {
    Rebuilt rebuilt;
    // A file that matches holds the writer's lines: their numbers were had as
    // they were written, beside the values they stand for.
    if (inputs.matches) {
        if (build(taps, inputs.written->in_file(), rebuilt, why_not))
            rebuilt.coefficients = inputs.written->largest_difference();
        return rebuilt;
    }
    const std::uint64_t expected = taps.size() / 2 * 3;
    // The lines before the first that differs are the writer's, whose
    // numbers are known; only the file's lines from there on are read.
    const std::span<const double> before = std::span<const double>(inputs.written->in_file())
                                               .first(static_cast<std::size_t>(inputs.radix2_lines_before));
    const Radix2Values read = read_radix2_values(before, *inputs.radix2_bytes, inputs.radix2, expected);
    if (read.reading == Radix2Reading::not_a_number) {
        (why_not << "line ").number(read.line) << " holds no number";
        return rebuilt;
    }
    if (read.reading == Radix2Reading::wrong_count) {
        why_not << "it holds ";
        if (read.lines > expected) {
            why_not << "more than ";
        } else {
            why_not.number(read.lines) << " lines, not ";
        }
        (why_not << "the ").number(expected) << " lines of three sections of ";
        why_not.number(expected / 3);
        return rebuilt;
    }
    if (build(taps, read.values, rebuilt, why_not))
        rebuilt.coefficients = largest_coefficient_difference(taps, read.values);
    return rebuilt;
}

void summarize_rebuilt(const ResponseJob& job, const Rebuilt& rebuilt, double largest_db, Report& report) {
    MessageText text;
    text << "summary: the radix-2 file realizes ";
    text.name(job.source_name);
    if (std::isinf(largest_db)) {
        text << " exactly";
    } else {
        text << " to within " << DecimalText::fixed(largest_db, 1).view() << " dB";
    }
    if (rebuilt.coefficients.line == 0) {
        text << "; no coefficient differs";
    } else {
        text << "; the largest relative coefficient difference is "
             << DecimalText::scientific(rebuilt.coefficients.relative, 2).view() << " (line ";
        text.number(rebuilt.coefficients.line) << ")";
    }
    report.line(job.radix2_name, text);
}

bool write_file(const char* name, const Responses& responses, const PlotText* plot) {
    OutputFile file;
    if (!file.open(name)) return false;
    if (plot != nullptr) {
        write_svg_plot(file.stream(), responses, *plot);
    } else {
        write_response_table(file.stream(), responses);
    }
    return file.commit();
}

}  // namespace

const char* show_response(const ResponseJob& job, const ResponseInputs& inputs, Report& report) {
    const std::vector<double>& taps = inputs.values->taps();
    const bool converts = inputs.verdict->converts();
    const bool drawing = job.table != nullptr || job.plot != nullptr;
    const char* const nothing = nothing_to_draw(*inputs.values);

    // The radix-2 file is set against the source only where the converter
    // writes one from it.
    Rebuilt rebuilt;
    if (inputs.radix2 != nullptr && converts) {
        // The reason follows the words that say the response is not compared.
        MessageText why_not;
        why_not << "summary: the response is not compared: ";
        if (nothing == nullptr) {
            rebuilt = rebuild(inputs, taps, why_not);
        } else {
            why_not << "in ";
            why_not.name(job.source_name) << ", " << nothing;
        }
        if (!rebuilt.built) report.line(job.radix2_name, why_not);
    }
    if (nothing != nullptr) {
        if (drawing) {
            MessageText text;
            text << "note: nothing drawn, no file written: " << nothing;
            report.line(job.source_name, text);
        }
        return nullptr;
    }
    if (!drawing && !rebuilt.built) return nullptr;

    // The summary's figure is not drawn from the table, which only a drawing
    // needs: the check of a radix-2 file alone stays cheap.
    const double largest_db = rebuilt.built ? largest_difference_db(taps, rebuilt.difference, job.points) : 0;
    if (rebuilt.built) summarize_rebuilt(job, rebuilt, largest_db, report);
    if (!drawing) return nullptr;
    const Responses responses =
        compute_responses(taps, rebuilt.built ? &rebuilt.difference : nullptr, job.points);

    std::string refused;
    if (!converts) {
        refused = "tapsplit refuses this file: the response drawn is that of the ";
        refused += DecimalText::fixed(static_cast<double>(taps.size()), 0).view();
        refused += taps.size() == 1 ? " number it reads" : " numbers it reads";
        MessageText text;
        text << "note: " << refused;
        report.line(job.source_name, text);
    }
    if (job.table != nullptr && !write_file(job.table, responses, nullptr)) return job.table;
    if (job.plot != nullptr) {
        PlotText plot;
        plot.source_name = job.source_name;
        plot.taps = taps.size();
        plot.radix2_name = rebuilt.built ? job.radix2_name : nullptr;
        plot.largest_difference_db = largest_db;
        plot.note = converts ? nullptr : refused.c_str();
        if (!write_file(job.plot, responses, &plot)) return job.plot;
    }
    return nullptr;
}

}  // namespace tapsplit::check
