// The value of a piece read where it lies, in one pass over its characters:
// declared here for the tests, which hold its decimal form to the one the
// scan and the reference reader give, and for the checker, which needs the
// value itself only where it may lie outside the double range.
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
// the 64 stored characters); or, where 32 characters after its sign lie in
// the text, it has one digit before the point and up to 19 after it (18 after
// a digit other than 0). False otherwise, also for a piece without a number.
bool read_decimal_form_within(const char* text, std::size_t length, DecimalForm& decimal);

// The decimal form that coefficient_value_and_end reads, and the character
// after its number; null where that gives none.
const char* read_decimal_form_and_end(const char* text, const char* limit, DecimalForm& decimal);

// Decimal forms whose value is neither zero nor infinite, and below 2^964 in
// magnitude, with no need to find it: an 18-digit significand times 10^-317
// to 10^272 lies between 10^-300 and 10^290.
inline constexpr int smallest_inner_exponent = -317;
inline constexpr int largest_inner_exponent = 272;
constexpr bool lies_well_inside_the_range(const DecimalForm& decimal) {
    return decimal.significand != 0 && decimal.exponent >= smallest_inner_exponent &&
           decimal.exponent <= largest_inner_exponent;
}

}  // namespace tapsplit
