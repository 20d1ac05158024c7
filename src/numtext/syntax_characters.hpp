// The character classes of the coefficient syntax, for every reader of it: the
// scan, the fast paths and the checker's account of a piece. A class that two
// readers spelled apart would let them disagree on where a number starts.
#pragma once

namespace tapsplit {

// The white space before a number: the space and the C locale's \t \n \v \f \r.
constexpr bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The decimal digits, and nothing else of any locale.
constexpr bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

}  // namespace tapsplit
