// The part of a check that looks at the filter itself: the source's
// magnitude response and, with a radix-2 file, the response of the two-way
// structure rebuilt from its three sections; one summary line for the
// radix-2 file, and the table (--response) and the picture (--plot).
#pragma once

#include <cstddef>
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
    const std::string* radix2_bytes = nullptr;  // what the comparison read of it
    // Where the radix-2 file matches what the converter writes: its numbers,
    // as the writer wrote them; null otherwise, and the file's bytes are read.
    const WrittenLines* written = nullptr;
};

// Reports under the files' names and writes the files asked for, each whole
// or not at all. The name of a file that could not be written, or null.
const char* show_response(const ResponseJob& job, const ResponseInputs& inputs, Report& report);

}  // namespace tapsplit::check
