// The two conversions computed step by step as the file formats define them:
// the products rounded to 64-bit significands one by one. The public
// coefficient_value and format_coefficient take a shortcut where it provably
// gives the same bits and fall back on these otherwise; the tests check the
// shortcuts against them.
#pragma once

#include <cstddef>
#include <cstdint>

#include <tapsplit/numtext.hpp>

namespace tapsplit {

// A number buffer read as ±significand × 10^exponent: the first 18 significant
// digits, padded with zeros to 18 (10^17 <= significand < 10^18), and the
// exponent held within the limits below. A zero has significand 0.
struct DecimalForm {
    std::uint64_t significand;
    int exponent;
    bool negative;
};
DecimalForm read_decimal_form(const NumberBuffer& number);

// Beyond these decimal exponents every significand gives an infinity or a
// zero, so a decimal form's exponent is held within them.
inline constexpr int largest_decimal_form_exponent = 314;
inline constexpr int smallest_decimal_form_exponent = -346;
constexpr int held_decimal_form_exponent(int exponent) {
    if (exponent > largest_decimal_form_exponent) return largest_decimal_form_exponent;
    if (exponent < smallest_decimal_form_exponent) return smallest_decimal_form_exponent;
    return exponent;
}

// The value of a decimal form: scaled by up to three rounded factors, then
// rounded to double.
double value_by_products(DecimalForm decimal);

// read_decimal_form, then value_by_products.
double reference_coefficient_value(const NumberBuffer& number);

// The exponent-form text through the rounded scaling of every step.
std::size_t reference_format_coefficient(double value, char* out);

// Lays out the text of ten_digits × 10^(exponent - 10), where ten_digits is a
// ten-digit number or 10^10 (a carry out of the tenth digit); returns the
// count of characters.
std::size_t write_ten_digits(char* out, bool negative, std::uint64_t ten_digits, int exponent);

}  // namespace tapsplit
