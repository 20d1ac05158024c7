// Reads one coefficient text and writes one value through the installed
// library alone; exits with 0 when both come out as the converter gives them.
#include <tapsplit/numtext.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>

int main() {
    // Scaled by two rounded factors, this text lies exactly midway between two
    // doubles and goes to the even one, one unit above its nearest double.
    tapsplit::NumberBuffer number;
    if (tapsplit::scan_coefficient("0.609022487516305", number) != tapsplit::number_found) {
        std::puts("no number found");
        return 1;
    }
    const double value = tapsplit::coefficient_value(number);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if (bits != 0x3FE37D1CBA4D27B8) {
        std::printf("value %016llx, expected 3fe37d1cba4d27b8\n", static_cast<unsigned long long>(bits));
        return 1;
    }

    // The sixteen-digit form reads 9999999999500000, so the ten digits carry.
    char text[tapsplit::max_coefficient_text + 1] = {};
    const std::size_t length = tapsplit::format_coefficient(9.9999999995, text);
    if (std::strcmp(text, "1.000000000e+001") != 0 || length != 16) {
        std::printf("text \"%s\", expected \"1.000000000e+001\"\n", text);
        return 1;
    }
    std::puts("consumer: value and text as expected");
    return 0;
}
