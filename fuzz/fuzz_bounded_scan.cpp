// The scan of a piece where it lies: any bytes as the read buffer, the first
// byte choosing where the piece ends. The bounded scan must give exactly what
// the scan of the piece's zero-ended copy gives (outcome and stored number),
// both where the rest of the bytes stays in place behind the piece, as the
// read buffer holds it, and where the piece is alone in a buffer of its own
// size, so that the address sanitizer reports any byte read beyond it; and
// holds_coefficient() and the scan with the number's extent must say the same.
// The zero-ended copy read with a length beyond the end of the address space
// is read up to its zero byte, as the zero-ended scan reads it.
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <tapsplit/numtext.hpp>
#include "fuzz_check.hpp"

namespace {

void check_agrees(const char* piece, std::size_t length, const tapsplit::NumberBuffer& from_copy,
                  int expected) {
    tapsplit::NumberBuffer in_place;
    FUZZ_CHECK(tapsplit::scan_coefficient_within(piece, length, in_place) == expected);
    FUZZ_CHECK(tapsplit::holds_coefficient(piece, length) == (expected == tapsplit::number_found));
    tapsplit::NumberBuffer measured;
    tapsplit::NumberExtent extent;
    FUZZ_CHECK(tapsplit::scan_coefficient_extent(piece, length, measured, extent) == expected);
    if (expected == tapsplit::number_found) {
        FUZZ_CHECK(std::strcmp(in_place.text, from_copy.text) == 0);
        FUZZ_CHECK(std::strcmp(measured.text, from_copy.text) == 0);
        FUZZ_CHECK(extent.begin <= extent.end && extent.end <= extent.uncut_end &&
                   extent.uncut_end <= length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t text_size = size - 1;
    const std::size_t length = text_size == 0 ? 0 : data[0] % (text_size + 1);
    const char* const bytes = reinterpret_cast<const char*>(data + 1);
    std::vector<char> piece(bytes, bytes + length);
    std::vector<char> copy(piece);
    copy.push_back('\0');

    tapsplit::NumberBuffer from_copy;
    const int expected = tapsplit::scan_coefficient(copy.data(), from_copy);
    check_agrees(bytes, length, from_copy, expected);
    check_agrees(piece.data(), length, from_copy, expected);

    // Up to the first zero byte, which the copy always holds.
    const std::size_t zero_ended = std::strlen(copy.data());
    const std::size_t unbounded = std::numeric_limits<std::size_t>::max();
    tapsplit::NumberBuffer to_zero;
    FUZZ_CHECK(tapsplit::scan_coefficient_within(copy.data(), unbounded, to_zero) == expected);
    FUZZ_CHECK(tapsplit::holds_coefficient(copy.data(), unbounded) == (expected == tapsplit::number_found));
    if (expected == tapsplit::number_found) FUZZ_CHECK(std::strcmp(to_zero.text, from_copy.text) == 0);
    double value = 0;
    double bounded_value = 0;
    FUZZ_CHECK(tapsplit::coefficient_value_within(copy.data(), unbounded, value) ==
               tapsplit::coefficient_value_within(copy.data(), zero_ended, bounded_value));
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(bounded_value));
    return 0;
}
