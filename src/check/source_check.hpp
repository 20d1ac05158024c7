// The source read once, piece by piece, as the converter reads it: every
// problem reported with its line, and the ending the converter's run would
// have. Nothing is kept per piece: memory stays the same whatever the file's
// size.
#pragma once

#include <cstdint>

#include "check/report.hpp"
#include "check/source_pieces.hpp"
#include "check/source_values.hpp"
#include "core/outcome.hpp"

namespace tapsplit::check {

// How the converter's run on this source ends: its counting pass's refusal,
// or else the first pair sum that stops its writing passes, or else written.
struct SourceVerdict {
    Ending ending = Ending::written;
    // A source read once that went on past the counter: the check stopped
    // reading it there, and the converter's message (too many taps, or a
    // later piece without a number) depends on what was not read.
    bool rest_unread = false;
    std::uint64_t taps = 0;  // pieces that hold a number
    std::uint64_t refused_line = 0;  // with no_number: the first such piece's line
    std::uint64_t fault_lines[2] = {};  // with overflow or invalid_sum: the pair's lines

    bool converts() const { return ending == Ending::written; }
    bool stops_in_pair_sum() const { return ending == Ending::overflow || ending == Ending::invalid_sum; }
};

// Reads the pieces from `pieces` (at the first byte) and reports under
// `name`. A source that is not on a disk may never end: it is read no
// further than the converter's ending is known to be a refusal. The input
// is left where the reading stopped; its copy, if any, is given up as soon
// as the source cannot be compared with any file. With `values`, the value
// of every piece that holds a number goes there as well.
SourceVerdict check_source(SourcePieces& pieces, TextInput& input, bool on_disk, const char* name,
                           Report& report, SourceValues* values = nullptr);

}  // namespace tapsplit::check
