// The source's characters for the repair: its bytes as the converter reads
// them, up to the end of its data, with a byte-order mark taken off and
// UTF-16 turned into the characters it stands for, each outside ASCII as one
// character no number holds. Nothing is kept: the characters go to the line
// scanners piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>

#include "check/decimal_comma_lines.hpp"
#include "check/line_scanner.hpp"
#include "check/source_pieces.hpp"

namespace tapsplit::check {

enum class Encoding : unsigned char { plain, utf8_bom, utf16le, utf16be };

// Reads every piece from `pieces`, or the first `most_pieces`, and hands the
// characters to each of the `count` scanners, then finishes them. Returns the
// encoding the first bytes show; `cut_short` tells whether pieces were left.
// With `lines`, which is shown the first piece, the reading stops (the
// scanners finished there) as soon as it has failed.
Encoding read_source_text(SourcePieces& pieces, LineScanner* const* scanners, std::size_t count,
                          std::uint64_t most_pieces = UINT64_MAX, bool* cut_short = nullptr,
                          DecimalCommaLines* lines = nullptr);

}  // namespace tapsplit::check
