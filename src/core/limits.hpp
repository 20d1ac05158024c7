// The converter's fixed sizes, in one place. Each is a property of the files
// it reads and writes or of the counter the passes share, not a tuning knob,
// except the read buffer, whose size nobody can observe.
#pragma once

#include <cstddef>

namespace tapsplit {

// The largest even tap count the 16-bit counter of the writing passes holds.
inline constexpr int max_taps = 32766;

// A line is read in pieces of at most this many characters (CR LF counted as
// one); the line buffer holds one piece and a zero byte.
inline constexpr std::size_t max_piece_characters = 255;

// The output goes out in blocks of this many characters, counted before each
// line feed becomes CR LF; the rest at the close. Nobody can tell the size
// from the file; large blocks keep the writes few.
inline constexpr std::size_t output_block_characters = std::size_t{64} * 1024;

// How much of the source is read from the system at a time: as much as an
// output block, so that the four passes over the source take a few dozen read
// calls rather than hundreds.
inline constexpr std::size_t read_buffer_bytes = std::size_t{64} * 1024;

}  // namespace tapsplit
