// The number path: any bytes as the text of a line piece, through the scan and
// the value. The stored text never exceeds its 64 characters, holds only the
// characters a number is stored with, and is read the same way every time; the
// value is never a NaN and lies within one unit in the last place of the
// correctly rounded value of the stored text (18 digits, at most six products
// rounded to 64 bits and one rounding to double cannot stray further).
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <tapsplit/numtext.hpp>
#include "fuzz_check.hpp"

namespace {

// A piece holds at most 255 characters; a little more shows that nothing
// depends on that bound.
constexpr std::size_t max_text = 300;

bool stored_character(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E';
}

bool within_one_unit(double value, double reference) {
    return value == reference || value == std::nextafter(reference, HUGE_VAL) ||
           value == std::nextafter(reference, -HUGE_VAL);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char text[max_text + 1];
    std::size_t length = size < max_text ? size : max_text;
    std::memcpy(text, data, length);
    text[length] = '\0';
    length = std::strlen(text);

    tapsplit::NumberBuffer number;
    std::memset(number.text, 'x', sizeof number.text);
    const int outcome = tapsplit::scan_coefficient(text, number);
    FUZZ_CHECK(outcome == tapsplit::number_found || outcome == tapsplit::no_number ||
               outcome == tapsplit::blank_text);
    if (outcome != tapsplit::number_found) return 0;

    const void* end = std::memchr(number.text, '\0', sizeof number.text);
    FUZZ_CHECK(end != nullptr);
    const std::size_t stored = static_cast<std::size_t>(static_cast<const char*>(end) - number.text);
    FUZZ_CHECK(stored >= 1 && stored <= tapsplit::NumberBuffer::capacity && stored <= length);
    bool has_digit = false;
    for (std::size_t i = 0; i < stored; ++i) {
        FUZZ_CHECK(stored_character(number.text[i]));
        has_digit = has_digit || (number.text[i] >= '0' && number.text[i] <= '9');
    }
    FUZZ_CHECK(has_digit);

    const double value = tapsplit::coefficient_value(number);
    FUZZ_CHECK(!std::isnan(value));
    FUZZ_CHECK(number.text[0] == '-' ? value <= 0 : value >= 0);

    // The stored text is a plain decimal that the C library reads correctly
    // rounded; a trailing exponent letter without digits stands for 10^0.
    const double reference = std::strtod(number.text, nullptr);
    FUZZ_CHECK(within_one_unit(value, reference));

    tapsplit::NumberBuffer again;
    FUZZ_CHECK(tapsplit::scan_coefficient(text, again) == outcome);
    FUZZ_CHECK(std::strcmp(again.text, number.text) == 0);
    const double second = tapsplit::coefficient_value(again);
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(second) == std::bit_cast<std::uint64_t>(value));
    return 0;
}
