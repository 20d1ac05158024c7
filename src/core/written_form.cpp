/*
 * Compares the text with the two fixed spellings first, then checks it by position against the
 * finite layout.
 */
#include "core/written_form.hpp"

#include <cstddef>

#include "numtext/syntax_characters.hpp"

namespace tapsplit {
namespace {

constexpr std::string_view infinity_text = "1.#INF00000e+000";
constexpr std::string_view zero_text = "0.000000000e+000";

}  // namespace

WrittenForm written_form(std::string_view text) {
    if (text == zero_text) return WrittenForm::zero;
    // Zero was compared with its sign still on, so "-0.000000000e+000" ends as none by its first
    // digit.
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text == infinity_text) return WrittenForm::infinity;
    // The length test comes first, keeping the indices up to 15 inside the text.
    if (text.size() != zero_text.size() || text[0] < '1' || text[0] > '9' || text[1] != '.' ||
        text[11] != 'e' || (text[12] != '+' && text[12] != '-')) {
        return WrittenForm::none;
    }
    for (std::size_t k = 2; k < text.size(); ++k) {
        if (k != 11 && k != 12 && !is_digit(text[k])) return WrittenForm::none;
    }
    const int exponent = (text[13] - '0') * 100 + (text[14] - '0') * 10 + (text[15] - '0');
    // "e-324" passes, "e+309" gives none.
    return exponent <= (text[12] == '-' ? 324 : 308) ? WrittenForm::finite : WrittenForm::none;
}

}  // namespace tapsplit
