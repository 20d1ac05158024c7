// The value of a coefficient text: eighteen significant digits at most, scaled
// with a 64-bit significand and rounded once to double at the end. The steps
// and a worked example: docs/numbers.md.
#include <cstdint>

#include <tapsplit/numtext.hpp>
#include "numtext/bounded_text.hpp"
#include "numtext/digit_chunks.hpp"
#include "numtext/extended.hpp"
#include "numtext/powers_of_ten.hpp"
#include "numtext/reference.hpp"
#include "numtext/small_powers_of_ten.hpp"

namespace tapsplit {
namespace {

// Far enough beyond both limits of a decimal form's exponent that a saturated
// exponent still lands past them.
constexpr int exponent_ceiling = 100000;

int digit_run_length(const BoundedText& text, const char* p) {
    int length = 0;
    for (int more = 8; more == 8; length += more) more = leading_digit_count(text.eight_at(p + length));
    return length;
}

int zero_digit_count(const BoundedText& text, const char* p, int length) {
    int zeros = 0;
    for (int more = 8; more == 8 && zeros < length; zeros += more) {
        more = leading_zero_digit_count(text.eight_at(p + zeros));
    }
    return zeros < length ? zeros : length;
}

// m followed by the `count` (at most 18) digits at p.
std::uint64_t append_digits(const BoundedText& text, std::uint64_t m, const char* p, int count) {
    for (; count >= 8; count -= 8, p += 8) {
        m = m * ten_to_the(8) + value_of_digit_bytes(text.eight_at(p) - eight_zero_characters);
    }
    if (count > 0) m = m * ten_to_the(count) + value_of_first_digits(text.eight_at(p), count);
    return m;
}

int exponent_value(const BoundedText& text, const char* p, int length) {
    if (length == 0) return 0;
    if (length <= 8) return static_cast<int>(value_of_first_digits(text.eight_at(p), length));
    int exponent = 0;
    for (int i = 0; i < length; ++i) {
        if (exponent < exponent_ceiling) exponent = exponent * 10 + (p[i] - '0');
    }
    return exponent;
}

}  // namespace

DecimalForm read_decimal_form(const NumberBuffer& number) {
    // Eight characters are read at a time, up to the buffer's end.
    const BoundedText text{number.text, number.text + sizeof number.text};
    const char* p = text.begin;
    const bool negative = *p == '-';
    p += negative;

    const char* whole = p;
    const int whole_length = digit_run_length(text, whole);
    p += whole_length;
    const char* fraction = p;
    int fraction_length = 0;
    if (*p == '.') {
        fraction = ++p;
        fraction_length = digit_run_length(text, fraction);
        p += fraction_length;
    }

    // The significand takes the first eighteen digits after the leading zeros;
    // later ones are dropped, but those before the point still move it.
    int leading_zeros = zero_digit_count(text, whole, whole_length);
    int whole_digits = whole_length - leading_zeros;
    int fraction_digits = fraction_length;
    if (whole_digits == 0) {
        const int zeros = zero_digit_count(text, fraction, fraction_length);
        leading_zeros += zeros;
        fraction_digits -= zeros;
        // The exponent of a zero is not looked at.
        if (fraction_digits == 0) return {0, 0, negative};
    }
    const int whole_taken = whole_digits < max_significant_digits ? whole_digits : max_significant_digits;
    const int room = max_significant_digits - whole_taken;
    const int fraction_taken = fraction_digits < room ? fraction_digits : room;
    std::uint64_t significand = append_digits(text, 0, whole + (whole_length - whole_digits), whole_taken);
    significand =
        append_digits(text, significand, fraction + (fraction_length - fraction_digits), fraction_taken);
    significand *= ten_to_the(room - fraction_taken);

    int exponent = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        const bool exponent_negative = *p == '-';
        p += exponent_negative;
        exponent = exponent_value(text, p, digit_run_length(text, p));
        if (exponent_negative) exponent = -exponent;
    }
    return {significand,
            held_decimal_form_exponent(exponent + whole_length - leading_zeros - max_significant_digits),
            negative};
}

double value_by_products(DecimalForm decimal) {
    Extended scaled = scale_by_power_of_ten(extended_from_integer(decimal.significand), decimal.exponent);
    scaled.negative = decimal.negative;
    return to_double(scaled);
}

double reference_coefficient_value(const NumberBuffer& number) {
    return value_by_products(read_decimal_form(number));
}

}  // namespace tapsplit
