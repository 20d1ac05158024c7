// Why a line piece holds no number, in the user's terms, when the bytes tell:
// an empty line, a header, a byte-order mark, UTF-16, a no-break space.
#pragma once

#include <cstddef>
#include <string_view>

#include "check/diagnostic_kind.hpp"
#include "check/source_pieces.hpp"

namespace tapsplit::check {

// Why a piece holds no number: the kind of diagnostic and its hint, which is
// empty when nothing more can be said (Kind::no_number_found).
struct NoNumberReason {
    Kind kind = Kind::no_number_found;
    std::string_view hint;
};

// `continues_number`: the piece goes on with a number that the previous
// piece of its line began, cut at the 255-character piece.
NoNumberReason no_number_reason(const Piece& piece, bool continues_number = false);

// True when the bytes look like UTF-16 text: every second byte zero.
bool looks_like_utf16(const char* bytes, std::size_t length);

}  // namespace tapsplit::check
