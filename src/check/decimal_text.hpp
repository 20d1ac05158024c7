// A number's decimal text for the checker's tables, pictures and summary
// lines, by the C++ library's own conversions, which give the same
// characters on every system: printf's rounding and exponent digits differ
// from one C library to the next.
#pragma once

#include <cstddef>
#include <string_view>

namespace tapsplit::check {

class DecimalText {
public:
    // The shortest text that reads back as the same double: "-inf" and "inf"
    // for the infinities.
    static DecimalText shortest(double value);
    // `digits` after the point.
    static DecimalText fixed(double value, int digits);
    // `digits` after the point of a d.ddde-n form.
    static DecimalText scientific(double value, int digits);

    std::string_view view() const { return {text_, length_}; }

private:
    char text_[64] = {};
    std::size_t length_ = 0;
};

}  // namespace tapsplit::check
