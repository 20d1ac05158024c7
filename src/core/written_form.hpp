// The number form the writing passes write, recognised in a text: for the
// checker, which tells a different number from a line in no such form, and
// for the front ends, which read a radix-2 file back.
#pragma once

#include <string_view>

namespace tapsplit {

enum class WrittenForm {
    none,  // not a number the writer writes
    finite,  // "-1.230000000e-002": a digit 1 to 9, a point, nine digits, e, a sign, three digits
    zero,  // "0.000000000e+000", which has no sign
    infinity,  // "1.#INF00000e+000" or "-1.#INF00000e+000"
};

// The form of `text`, a number without the space and line end after it. A
// finite number's exponent lies within the doubles' own, up to e+308 and down
// to e-324, as the writer's numbers do.
WrittenForm written_form(std::string_view text);

}  // namespace tapsplit
