// The source's characters for the repair: its bytes as the converter reads
// them, up to the end of its data, with a byte-order mark taken off and
// UTF-16 turned into the characters it stands for, each outside ASCII as one
// character no number holds. Nothing is kept: the characters go to the line
// scanners piece by piece.
#pragma once

#include <cstddef>

#include "check/line_scanner.hpp"
#include "check/source_pieces.hpp"

namespace tapsplit::check {

enum class Encoding : unsigned char { plain, utf8_bom, utf16le, utf16be };

// Reads every piece from `pieces` and hands the characters to each of the
// `count` scanners, then finishes them. Returns the encoding the first bytes
// show.
Encoding read_source_text(SourcePieces& pieces, LineScanner* const* scanners, std::size_t count);

}  // namespace tapsplit::check
