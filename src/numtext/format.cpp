// Placeholder until the exact conversion lands.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "numtext/numtext.hpp"

namespace tapsplit {
std::size_t format_coefficient(double value, char* out) {
    char text[40];
    if (std::isinf(value)) {
        std::snprintf(text, sizeof text, "%s1.#INF00000e+000", value < 0 ? "-" : "");
    } else {
        if (value == 0) value = 0;
        int exponent = 0;
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.9e", value);
        char* e = std::strchr(digits, 'e');
        exponent = std::atoi(e + 1);
        *e = '\0';
        std::snprintf(text, sizeof text, "%se%c%03d", digits, exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
    }
    std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
}
}  // namespace tapsplit
