// The part of a check that looks at the filter itself: the source's
// magnitude response and, with a radix-2 file, the response of the two-way
// structure rebuilt from its three sections; one summary line for the
// radix-2 file, and the table (--response) and the picture (--plot).
#pragma once

#include <cstddef>
#include <cstdio>

#include "check/report.hpp"
#include "check/source_check.hpp"
#include "check/source_pieces.hpp"

namespace tapsplit::check {

struct ResponseJob {
    const char* source_name = nullptr;
    const SourceVerdict* verdict = nullptr;  // of the check just made
    const char* radix2_name = nullptr;  // null without a radix-2 file
    std::FILE* radix2 = nullptr;  // read again from its first byte
    const char* table = nullptr;  // the TSV file to write, or null
    const char* plot = nullptr;  // the SVG file to write, or null
    std::size_t points = 0;  // frequencies from 0 to half the sample rate, at least 2
};

enum class ResponseEnd { done, cannot_read_again, source_changed, cannot_write };

struct ResponseOutcome {
    ResponseEnd end = ResponseEnd::done;
    const char* name = nullptr;  // with cannot_write: the file
};

// Reads the source again through `pieces` and reports under the files'
// names; the files are written whole or not at all.
ResponseOutcome show_response(const ResponseJob& job, SourcePieces& pieces, Report& report);

}  // namespace tapsplit::check
