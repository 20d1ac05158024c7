// Writing the repaired copy that a plan describes: the source read once more,
// each number of the design on a line of its own, as the repair gives it, and
// nothing else; or, for a source that needs nothing, its bytes as they are.
#pragma once

#include <cstdio>

#include "check/fix_plan.hpp"
#include "check/source_pieces.hpp"

namespace tapsplit::check {

// Writes the copy for `plan` (which must hold no refusal) from `pieces`, read
// from the first byte, to `out`. False when a write failed.
bool write_repaired(SourcePieces& pieces, const FixPlan& plan, std::FILE* out);

// Copies every byte of `file` from the first to `out`, what follows a Ctrl-Z
// too. False when the file cannot be read from its start, or a write failed.
bool copy_bytes(std::FILE* file, std::FILE* out);

}  // namespace tapsplit::check
