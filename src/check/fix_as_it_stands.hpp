// The commonest source --fix is given needs nothing: every line one number,
// signs, digits, a point and an exponent only, with the same line end, LF or
// CR LF, and an even count. Its survey would plan no repair and write its
// very bytes, so such a source is only checked, under FIXED's name, as the
// file its copy makes; the first line of any other kind ends this reading.
#pragma once

#include "check/source_pieces.hpp"
#include "check/written_check.hpp"
#include "core/text_input.hpp"

namespace tapsplit::check {

// Reads `pieces` from the first byte and hands each to `check`. True when
// the whole source is of that kind: `check` then holds its check, and the
// copy is the source's bytes. False at the first piece that is not, or at
// the end of the data when the count is odd, the data is empty or ends at a
// Ctrl-Z; what `check` holds is then to be thrown away. `input` is left
// where the reading stopped.
bool check_as_it_stands(SourcePieces& pieces, const TextInput& input, WrittenCheck& check);

}  // namespace tapsplit::check
