// The value of a piece read where it lies, its text read once: a short plain
// number goes straight from its characters into its decimal form, without
// being stored first; anything else (a number that the 64 stored characters
// would cut, long digit strings, a piece without a number) is scanned and
// valued as before.
//
// Why the decimal form is the stored buffer's. The scan stores every character
// it takes but a plus sign, and it cuts a number only where a 65th character
// would be stored. A short number is never that long, so it is stored whole,
// and reading its text with its plus signs left out is reading its buffer.
#include "numtext/value_within.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "numtext/fast_paths.hpp"
#include "numtext/ieee754.hpp"
#include "numtext/numtext.hpp"
#include "numtext/reference.hpp"
#include "numtext/short_decimal_form.hpp"

namespace tapsplit {
namespace {

bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

[[gnu::always_inline]] inline bool read_in_one_go(const char* text, std::size_t length,
                                                  DecimalForm& decimal) {
    const char* const end = text + length;
    const char* p = text;
    while (p != end && is_white_space(*p)) ++p;
    return read_short_decimal_form<short_form::PlusSigns::taken>(p, end, decimal) != nullptr;
}

}  // namespace

bool read_decimal_form_within(const char* text, std::size_t length, DecimalForm& decimal) {
    return read_in_one_go(text, length, decimal);
}

bool coefficient_value_within(const char* text, std::size_t length, double& value) {
    DecimalForm decimal{};
    if (read_in_one_go(text, length, decimal)) {
        if (decimal.significand == 0) {
            value = std::bit_cast<double>(ieee754::sign_bits(decimal.negative));
        } else if (!fast_value(decimal, value)) {
            value = value_by_products(decimal);
        }
        return true;
    }
    NumberBuffer number;
    if (scan_coefficient_within(text, length, number) != number_found) return false;
    value = coefficient_value(number);
    return true;
}

}  // namespace tapsplit
