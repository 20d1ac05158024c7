// The part of a check that looks at the filter itself: the source's
// magnitude response and, with a radix-2 file, the response of the two-way
// structure rebuilt from its three sections; one summary line for the
// radix-2 file, and the table (--response) and the picture (--plot).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "check/report.hpp"
#include "check/source_check.hpp"
#include "check/source_values.hpp"
#include "check/written_lines.hpp"

namespace tapsplit::check {

struct ResponseJob {
    const char* source_name = nullptr;
    const char* radix2_name = nullptr;  // null without a radix-2 file
    const char* table = nullptr;  // the TSV file to write, or null
    const char* plot = nullptr;  // the SVG file to write, or null
    std::size_t points = 0;  // frequencies from 0 to half the sample rate, at least 2
};

// What the check found and read.
struct ResponseInputs {
    const SourceVerdict* verdict = nullptr;
    const SourceValues* values = nullptr;  // the source's, gathered as the check read it
    std::FILE* radix2 = nullptr;  // where the comparison left it, or null without a comparison
    // What the comparison read of it from the line after the first
    // `radix2_lines_before`, which are byte for byte the writer's.
    const std::string* radix2_bytes = nullptr;
    std::uint64_t radix2_lines_before = 0;
    // The lines the converter writes, had from the comparison's writer; null
    // where it writes no file.
    const WrittenLines* written = nullptr;
    // The radix-2 file is those very lines: its bytes are not read.
    bool matches = false;
};

// Reports under the files' names and writes the files asked for, each whole
// or not at all. The name of a file that could not be written, or null.
const char* show_response(const ResponseJob& job, const ResponseInputs& inputs, Report& report);

}  // namespace tapsplit::check
