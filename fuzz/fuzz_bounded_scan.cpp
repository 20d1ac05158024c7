// The scan of a piece where it lies: any bytes as the read buffer, the first
// byte choosing where the piece ends. The bounded scan must give exactly what
// the scan of the piece's zero-ended copy gives (outcome and stored number),
// never read past the piece, and holds_coefficient() must say number_found
// exactly when the scan does.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_check.hpp"
#include "numtext/numtext.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t text_size = size - 1;
    const std::size_t length = text_size == 0 ? 0 : data[0] % (text_size + 1);
    // The piece alone in a buffer of its own size, so that the address
    // sanitizer reports any byte read beyond it.
    std::vector<char> piece(data + 1, data + 1 + length);
    std::vector<char> copy(piece);
    copy.push_back('\0');

    tapsplit::NumberBuffer in_place;
    tapsplit::NumberBuffer from_copy;
    const int outcome = tapsplit::scan_coefficient_within(piece.data(), length, in_place);
    const int expected = tapsplit::scan_coefficient(copy.data(), from_copy);
    FUZZ_CHECK(outcome == expected);
    FUZZ_CHECK(tapsplit::holds_coefficient(piece.data(), length) == (expected == tapsplit::number_found));
    if (expected == tapsplit::number_found) FUZZ_CHECK(std::strcmp(in_place.text, from_copy.text) == 0);
    return 0;
}
