// The source read once, piece by piece, as the converter reads it: every
// problem reported with its line, and the verdict the converter would give.
// Nothing is kept per piece: memory stays the same whatever the file's size.
#pragma once

#include <cstdint>

#include <tapsplit/numtext.hpp>
#include "check/report.hpp"
#include "check/source_pieces.hpp"

namespace tapsplit::check {

// How the converter's run on this source ends, in its own order: the first
// piece without a number, then the count (odd, none, too many), then the
// first pair sum it cannot hold.
enum class Verdict { converts, no_number, odd_count, empty, too_many, pair_sum };

struct SourceVerdict {
    Verdict verdict = Verdict::converts;
    std::uint64_t taps = 0;  // pieces that hold a number
    std::uint64_t refused_line = 0;  // with no_number: the first such piece's line
    SumFault fault = SumFault::none;  // with pair_sum
    std::uint64_t fault_pair = 0;  // with pair_sum: the failing pair, counted from 0
    std::uint64_t fault_lines[2] = {};  // with pair_sum: its members' lines
};

// Reads every piece from `pieces` (at the first byte) and reports under
// `name`; the input is left at the end of its data.
SourceVerdict check_source(SourcePieces& pieces, TextInput& input, const char* name, Report& report);

}  // namespace tapsplit::check
