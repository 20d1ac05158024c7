/*
 * Writes a double with std::to_chars into the object's own 64-character buffer and keeps the
 * length, which bounds the view; fixed text that does not fit is written in exponent form instead.
 */
#include "check/decimal_text.hpp"

#include <charconv>
#include <system_error>

namespace tapsplit::check {

DecimalText DecimalText::shortest(double value) {
    DecimalText text;
    // The shortest form of a double takes at most 24 characters, so it fits.
    const auto result = std::to_chars(text.text_, text.text_ + sizeof text.text_, value);
    text.length_ = static_cast<std::size_t>(result.ptr - text.text_);
    return text;
}

DecimalText DecimalText::fixed(double value, int digits) {
    DecimalText text;
    // With 2 digits, 1e61 needs 62 + 1 + 2 = 65 characters, one too many.
    const auto result =
        std::to_chars(text.text_, text.text_ + sizeof text.text_, value, std::chars_format::fixed, digits);
    // Too long for fixed digits (beyond about 10^40): the exponent form says it.
    if (result.ec != std::errc()) return scientific(value, digits);
    text.length_ = static_cast<std::size_t>(result.ptr - text.text_);
    return text;
}

DecimalText DecimalText::scientific(double value, int digits) {
    DecimalText text;
    // Sign, first digit, point and an exponent such as e-308 take up to 8 characters, so `digits`
    // must not exceed 56.
    const auto result = std::to_chars(text.text_, text.text_ + sizeof text.text_, value,
                                      std::chars_format::scientific, digits);
    text.length_ = static_cast<std::size_t>(result.ptr - text.text_);
    return text;
}

}  // namespace tapsplit::check
