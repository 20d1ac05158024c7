// The converter's passes from bytes held in memory into bytes in memory, for
// a caller in the same process that has the direct coefficient file's bytes
// and no file to give (a front end in another language): the same counting
// pass, the same writing passes and the same endings as a run on a file of
// these bytes, with no file opened and no message written.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "core/limits.hpp"
#include "core/outcome.hpp"
// After the endings, whose no_number the number library's would shadow.
#include <tapsplit/numtext.hpp>

namespace tapsplit {

// The most bytes the writing passes write for `taps` pieces: 3 * taps / 2
// lines of at most 17 characters, a space and CR LF.
constexpr std::size_t radix2_room(int taps) {
    return taps <= 0 ? 0 : static_cast<std::size_t>(taps) / 2 * 3 * (max_coefficient_text + 3);
}

struct MemoryConversion {
    Outcome ending;
    int taps = 0;  // the count the counting pass accepted; 0 when it refused the input
    std::size_t size = 0;  // the bytes written to `room`
};

// Counts the pieces of `source` and, once the count is accepted, writes the
// radix-2 file into `room`, which must hold radix2_room(taps) bytes for
// every tap count the caller lets through: a room too small ends in
// output_failed, as a full disk does. Ends as tapsplit would: the refusal of
// the counting pass with nothing written; written; or overflow or
// invalid_sum with the lines before the failing pair in `room`.
MemoryConversion convert_in_memory(std::string_view source, std::span<char> room);

}  // namespace tapsplit
