// The shortcuts against the step-by-step conversions, on any bytes. The first
// byte says where the piece ends in the rest, laid out as for the bounded scan's
// target (which checks that scan on the same inputs); the piece's number is
// read by both value paths, and the first eight bytes and the value read are
// written by both text paths.
// The value read in one go is held to the scan and the value, on the piece in
// place and on the same characters at the very end of a buffer of their own;
// so is the value read before the piece's end is known, with the rest of the
// bytes as its limit and where it is alone, and the line written straight
// from the text's shortcut is held to the reference's text and its tail.
#include <bit>
#include <cstdint>
#include <cstring>

#include <tapsplit/numtext.hpp>
#include "fuzz_check.hpp"
#include "numtext/reference.hpp"

namespace {

constexpr std::size_t max_bytes = 300;

void check_same_text(double value) {
    char fast[tapsplit::max_coefficient_text];
    char reference[tapsplit::max_coefficient_line];
    const std::size_t length = tapsplit::format_coefficient(value, fast);
    FUZZ_CHECK(tapsplit::reference_format_coefficient(value, reference) == length);
    FUZZ_CHECK(std::memcmp(fast, reference, length) == 0);
    char line[tapsplit::max_coefficient_line];
    std::memcpy(reference + length, " \r\n", 3);
    FUZZ_CHECK(tapsplit::format_coefficient_line(value, line) == length + 3);
    FUZZ_CHECK(std::memcmp(line, reference, length + 3) == 0);
}

// The value and the end of the number at `text`, read up to `limit`: where
// an end is given, it is where the scan of those bytes ends its number, no
// line feed stands before the number, and the value is the scan's.
void check_value_and_end(const char* text, std::size_t limit) {
    double value = 0;
    const char* const after = tapsplit::coefficient_value_and_end(text, text + limit, value);
    if (after == nullptr) return;
    tapsplit::NumberBuffer number;
    tapsplit::NumberExtent extent;
    FUZZ_CHECK(tapsplit::scan_coefficient_extent(text, limit, number, extent) == tapsplit::number_found);
    FUZZ_CHECK(std::memchr(text, '\n', extent.begin) == nullptr);
    FUZZ_CHECK(static_cast<std::size_t>(after - text) == extent.end);
    FUZZ_CHECK(extent.end == extent.uncut_end);
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(value) ==
               std::bit_cast<std::uint64_t>(tapsplit::reference_coefficient_value(number)));
}

// The piece's value in one go against its scan and its value; a piece without
// a number gives false and no value.
void check_value_within(const char* text, std::size_t length) {
    tapsplit::NumberBuffer number;
    const bool found = tapsplit::scan_coefficient_within(text, length, number) == tapsplit::number_found;
    double value = 0;
    FUZZ_CHECK(tapsplit::coefficient_value_within(text, length, value) == found);
    if (!found) return;
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(value) ==
               std::bit_cast<std::uint64_t>(tapsplit::reference_coefficient_value(number)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
    check_same_text(std::bit_cast<double>(bits));

    const std::size_t count = size - 1 < max_bytes ? size - 1 : max_bytes;
    const std::size_t length = data[0] % (count + 1);
    char piece[max_bytes + 1];
    std::memcpy(piece, data + 1, length);
    piece[length] = '\0';

    check_value_within(reinterpret_cast<const char*>(data + 1), length);
    // The fuzzer's own bytes end where its buffer does: a read past the piece
    // is caught there.
    check_value_within(reinterpret_cast<const char*>(data + size - length), length);
    check_value_and_end(reinterpret_cast<const char*>(data + 1), size - 1);
    check_value_and_end(reinterpret_cast<const char*>(data + size - length), length);

    tapsplit::NumberBuffer zero_ended;
    if (tapsplit::scan_coefficient(piece, zero_ended) != tapsplit::number_found) return 0;

    const double value = tapsplit::coefficient_value(zero_ended);
    const double reference = tapsplit::reference_coefficient_value(zero_ended);
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(reference));
    // Values read from short texts lie near ten-digit decimals, where the
    // text's rounding points are.
    check_same_text(value);
    return 0;
}
