// The value of a coefficient text: eighteen significant digits at most, scaled
// with a 64-bit significand and rounded once to double at the end.
#include <cstdint>

#include "numtext/extended.hpp"
#include "numtext/numtext.hpp"
#include "numtext/powers_of_ten.hpp"

namespace tapsplit {
namespace {

constexpr int significant_digits = 18;
// Beyond these decimal exponents every significand gives an infinity or a zero.
constexpr int largest_exponent = 314;
constexpr int smallest_exponent = -346;
// Far enough beyond both limits that a saturated exponent still lands past them.
constexpr int exponent_ceiling = 100000;

constexpr std::uint64_t power_of_ten(int n) {
    std::uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

constexpr auto padding_factors = [] {
    struct { std::uint64_t factor[significant_digits + 1]; } t{};
    for (int i = 0; i <= significant_digits; ++i) t.factor[i] = power_of_ten(i);
    return t;
}();

unsigned digit_value(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) - '0'); }

}  // namespace

double coefficient_value(const NumberBuffer& number) {
    const char* p = number.text;
    const bool negative = *p == '-';
    if (negative) ++p;

    // The significand takes the first eighteen digits after the leading zeros;
    // later ones are dropped, but those before the point still move it.
    std::uint64_t significand = 0;
    int taken = 0;
    int before_point = 0;
    int leading_zeros = 0;
    bool after_point = false;
    for (;; ++p) {
        if (*p == '.') {
            after_point = true;
            continue;
        }
        const unsigned digit = digit_value(*p);
        if (digit > 9) break;
        before_point += !after_point;
        if (taken == 0 && digit == 0) {
            ++leading_zeros;
        } else if (taken < significant_digits) {
            significand = significand * 10 + digit;
            ++taken;
        }
    }
    const Extended signed_zero{0, 0, negative};
    if (taken == 0) return to_double(signed_zero);  // the exponent of a zero is not looked at
    significand *= padding_factors.factor[significant_digits - taken];

    int exponent = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        const bool exponent_negative = *p == '-';
        if (exponent_negative) ++p;
        for (unsigned digit; (digit = digit_value(*p)) <= 9; ++p) {
            if (exponent < exponent_ceiling) exponent = exponent * 10 + static_cast<int>(digit);
        }
        if (exponent_negative) exponent = -exponent;
    }
    int decimal_exponent = exponent + before_point - leading_zeros - significant_digits;
    if (decimal_exponent > largest_exponent) decimal_exponent = largest_exponent;
    if (decimal_exponent < smallest_exponent) decimal_exponent = smallest_exponent;

    Extended scaled = scale_by_power_of_ten(extended_from_integer(significand), decimal_exponent);
    scaled.negative = negative;
    return to_double(scaled);
}

}  // namespace tapsplit
