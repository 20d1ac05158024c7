// The value of a coefficient text by one 64×128-bit product, with the
// step-by-step reference as the fallback wherever the two could differ and
// for long texts: of a number buffer, and of a piece read in one go where it
// lies. The digits are read by the short-number reader, eight at a time,
// rather than by the reference's reader, so that the differential tests check
// that reader against this one too.
//
// Why a piece's short number needs no buffer. The scan stores every character
// it takes but a plus sign, and it cuts a number only where a 65th character
// would be stored. A short number is never that long, so it is stored whole,
// and reading its text with its plus signs left out is reading its buffer.
//
// Why the result is the reference's. The reference rounds up to six times
// before it rounds to double: up to three factors 10^±j and the three products,
// each to a 64-bit significand, each with a relative error of at most 2^-64.
// Its scaled value R therefore lies within (1 + 2^-64)^6 − 1 < 6.000001 × 2^-64
// of the exact x = M × 10^E, relatively, and so within 6.000001 steps of a
// 64-bit significand in x's binade, since x is below 2^64 such steps.
// R rounds to the same double as x unless a midpoint between two doubles lies
// between them (the midpoint above the largest double, where infinity begins,
// included). In steps of the 64-bit significand the midpoints lie where its
// low eleven bits read 1024; the ends of the binade are doubles themselves, at
// least 512 steps from any midpoint. The product below falls short of x by
// less than 2^-60 of a step, so with s the low eleven bits of its significand
// x lies from s to below s + 1 + 2^-60: farther than 6.000001 from 1024 when
// s <= 1016 or s >= 1031. From 1017 to 1030 the reference decides.
#include <bit>
#include <cstddef>
#include <cstdint>

#include <tapsplit/numtext.hpp>
#include "numtext/bounded_text.hpp"
#include "numtext/extended.hpp"
#include "numtext/fast_paths.hpp"
#include "numtext/ieee754.hpp"
#include "numtext/reference.hpp"
#include "numtext/short_decimal_form.hpp"
#include "numtext/syntax_characters.hpp"
#include "numtext/value_within.hpp"
#include "numtext/wide_multiply.hpp"
#include "numtext/wide_powers_of_ten.hpp"

namespace tapsplit {
namespace {

// The low eleven bits of a normal double's 64-bit significand, rounded off;
// the midpoints between doubles lie where they read one half.
constexpr std::uint64_t dropped_bits = (std::uint64_t{1} << ieee754::double_to_extended_shift) - 1;
constexpr std::uint64_t dropped_half = std::uint64_t{1} << (ieee754::double_to_extended_shift - 1);
// The reference rounds six times before it rounds to double, which keeps R
// within 6.000001 steps of x: less than one step more than its roundings.
constexpr std::uint64_t reference_roundings = 6;
constexpr std::uint64_t reference_reach = reference_roundings + 1;
// x lies from s to below s + 1 + 2^-60: the midpoint at dropped_half is out of
// R's reach where s + 1 + reference_reach <= dropped_half or s >= dropped_half
// + reference_reach.
constexpr std::uint64_t undecided_from = dropped_half - reference_reach;
constexpr std::uint64_t undecided_to = dropped_half + reference_reach - 1;
static_assert(undecided_from == 1017 && undecided_to == 1030, "the band of the proof above");

[[gnu::always_inline]] inline bool value_if_clear(DecimalForm decimal, double& value) {
    if (decimal.significand == 0 || decimal.exponent < smallest_fast_value_exponent ||
        decimal.exponent > largest_fast_value_exponent) {
        return false;
    }
    const int shift = std::countl_zero(decimal.significand);
    const std::uint64_t m = decimal.significand << shift;
    const WidePowerOfTen& power = wide_power_of_ten(decimal.exponent);
    // floor(m × power / 2^64), from 2^126 up: the exact product lies less than
    // two units above it.
    uint128 top = multiply_wide(m, power.high) + high_half(multiply_wide(m, power.low));
    const unsigned short_product = static_cast<unsigned>(high_half(top) >> 63) ^ 1;
    top <<= short_product;
    // x = top × 2^(leading − 127), the leading bit of x being 2^leading.
    const int leading =
        wide_power_of_ten_exponent(decimal.exponent) + 127 + 64 - shift - static_cast<int>(short_product);
    if (leading < ieee754::min_normal_exponent || leading > ieee754::max_exponent)
        return false;  // subnormal or beyond the range

    const std::uint64_t significand = high_half(top);
    const std::uint64_t dropped = significand & dropped_bits;
    if (dropped >= undecided_from && dropped <= undecided_to) return false;
    // Every tie lies inside the band: outside it to_double rounds the cut
    // product to the double nearest x. Its leading bit is bit 63 of the
    // significand, and saying so spares to_double its test for a zero.
    if (significand == 0) __builtin_unreachable();
    value = to_double(Extended{significand, leading, decimal.negative});
    return true;
}

// Whether a line feed is white space to skip: within a piece it is; where the
// piece's end is not known, it would end the piece.
enum class LineFeeds { skipped, end_the_piece };

// The decimal form of the short number after the white space at `text`, and
// the character after the number; null where there is none.
template <LineFeeds line_feeds>
[[gnu::always_inline]] inline const char* read_in_one_go(const char* text, const char* end,
                                                         DecimalForm& decimal) {
    const char* p = text;
    // Most pieces start with their number: one look at the first character
    // rules white space out.
    if (p != end && static_cast<unsigned char>(*p) <= ' ') {
        while (p != end && is_white_space(*p)) {
            if (line_feeds == LineFeeds::end_the_piece && *p == '\n') return nullptr;
            ++p;
        }
    }
    return read_short_decimal_form<short_form::PlusSigns::taken>(p, end, decimal);
}

// The value of a decimal form read in one go.
[[gnu::always_inline]] inline double value_of_short_form(DecimalForm decimal) {
    double value = 0;
    if (decimal.significand == 0) return std::bit_cast<double>(ieee754::sign_bits(decimal.negative));
    if (!value_if_clear(decimal, value)) value = value_by_products(decimal);
    return value;
}

// The piece scanned into a buffer and valued from there: apart from the
// reading in one go, so that its buffer and calls cost that nothing.
[[gnu::noinline]] bool value_by_scan(const char* text, std::size_t length, double& value) {
    NumberBuffer number;
    if (scan_coefficient_within(text, length, number) != number_found) return false;
    value = coefficient_value(number);
    return true;
}

// Where the fast value hands over: apart, and with nothing left to do after
// it, so that the fast path keeps no registers across a call.
[[gnu::noinline]] const char* value_by_products_and_end(DecimalForm decimal, const char* after,
                                                        double& value) {
    value = value_by_products(decimal);
    return after;
}

// coefficient_value_and_end for the numbers that are not of the commonest
// shape, and where the text might end within its reach.
[[gnu::noinline]] const char* value_and_end_of_other_shapes(const char* text, const char* limit,
                                                            double& value) {
    DecimalForm decimal{};
    const char* const after = read_in_one_go<LineFeeds::end_the_piece>(text, limit, decimal);
    if (after != nullptr) value = value_of_short_form(decimal);
    return after;
}

}  // namespace

bool fast_value(DecimalForm decimal, double& value) { return value_if_clear(decimal, value); }

double coefficient_value(const NumberBuffer& number) {
    DecimalForm decimal{};
    // The buffer's text ends at its zero byte; a number read short of it holds
    // characters the scan never stores, and the reference reads it.
    const char* const after = read_short_decimal_form<short_form::PlusSigns::refused>(
        number.text, number.text + sizeof number.text, decimal);
    if (after != nullptr && *after == '\0') {
        if (decimal.significand == 0) return std::bit_cast<double>(ieee754::sign_bits(decimal.negative));
        double value = 0;
        if (value_if_clear(decimal, value)) return value;
    }
    return reference_coefficient_value(number);
}

bool read_decimal_form_within(const char* text, std::size_t length, DecimalForm& decimal) {
    return read_in_one_go<LineFeeds::skipped>(text, end_of_text(text, length), decimal) != nullptr;
}

// The same readers as coefficient_value_and_end, in the same order.
const char* read_decimal_form_and_end(const char* text, const char* limit, DecimalForm& decimal) {
    const char* const after =
        limit - text >= short_form::one_digit_reach
            ? short_form::read_one_digit_form<short_form::PlusSigns::taken>(text, limit, decimal)
            : nullptr;
    if (after != nullptr) return after;
    return read_in_one_go<LineFeeds::end_the_piece>(text, limit, decimal);
}

bool coefficient_value_within(const char* text, std::size_t length, double& value) {
    DecimalForm decimal{};
    if (read_in_one_go<LineFeeds::skipped>(text, end_of_text(text, length), decimal) != nullptr) {
        value = value_of_short_form(decimal);
        return true;
    }
    return value_by_scan(text, length, value);
}

// The scan of a piece takes the number's characters and stops at the first
// it does not take, whatever follows; so the number, and its value, are the
// same for every piece that holds the number and ends after it.
const char* coefficient_value_and_end(const char* text, const char* limit, double& value) {
    DecimalForm decimal{};
    // Nearly every coefficient of a file has the commonest shape, with its
    // number first: that is read here, the other shapes apart, so that their
    // registers cost it nothing. Where less than the reach lies before the
    // limit (an empty piece too), the other reader takes the piece.
    const char* after =
        limit - text >= short_form::one_digit_reach
            ? short_form::read_one_digit_form<short_form::PlusSigns::taken>(text, limit, decimal)
            : nullptr;
    if (after == nullptr) [[unlikely]]
        return value_and_end_of_other_shapes(text, limit, value);
    if (decimal.significand == 0) {
        value = std::bit_cast<double>(ieee754::sign_bits(decimal.negative));
        return after;
    }
    if (!value_if_clear(decimal, value)) [[unlikely]]
        return value_by_products_and_end(decimal, after, value);
    return after;
}

}  // namespace tapsplit
