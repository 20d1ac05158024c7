// Why a line piece holds no number, in the user's terms, when the bytes tell:
// an empty line, a header, a byte-order mark, UTF-16, a no-break space.
#pragma once

#include <cstddef>
#include <string_view>

#include "check/source_pieces.hpp"

namespace tapsplit::check {

// The hint for a piece in which the converter finds no number; empty when
// nothing more can be said.
std::string_view no_number_reason(const Piece& piece);

// True when the bytes look like UTF-16 text: every second byte zero.
bool looks_like_utf16(const char* bytes, std::size_t length);

}  // namespace tapsplit::check
