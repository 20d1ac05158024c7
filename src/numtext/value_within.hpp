// The value of a piece read where it lies, in one pass over its characters:
// declared here for the tests, which hold its decimal form to the one the
// scan and the reference reader give.
#pragma once

#include <cstddef>

#include "numtext/reference.hpp"

namespace tapsplit {

// The decimal form of the number at the start of the piece (after its white
// space), exactly as read_decimal_form gives it for the buffer that
// scan_coefficient_within stores, when the number is short and plain enough
// to be read in one go: its significant digits number 19 or fewer, it has
// fewer than eight leading zeros in either part unless that part is that
// short, and fewer than eight exponent digits (such a number is never cut by
// the 64 stored characters). False otherwise, also for a piece without a
// number.
bool read_decimal_form_within(const char* text, std::size_t length, DecimalForm& decimal);

}  // namespace tapsplit
