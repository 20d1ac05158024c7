// The reading layer on any bytes, against the reading rules carried out here
// from the bytes: the first byte says how many bytes a read of the source
// hands over (as a pipe does, so that pieces lie across the layer's buffers),
// the rest is the source, read from memory. Every piece must come out as the
// rules cut it, where it lies and copied, with the bytes read after it; every
// value the writing passes read, each piece's end found from its number where
// it can be, must be the scan's; and the line-feed index of the bytes, marked
// both ways, must mark exactly the line feeds.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <tapsplit/numtext.hpp>
#include "core/byte_source.hpp"
#include "core/line_feed_index.hpp"
#include "core/piece_values.hpp"
#include "core/text_input.hpp"
#include "fuzz_check.hpp"
#include "numtext/reference.hpp"

namespace {

constexpr unsigned char ctrl_z = 0x1A;

struct Piece {
    std::string characters;
    std::size_t byte_end;
};

// The pieces by the reading rules: the data ends at the first Ctrl-Z; CR
// directly before LF is dropped; a piece runs to its line feed or to 255
// characters.
std::vector<Piece> pieces_by_the_rules(const std::uint8_t* data, std::size_t size) {
    std::string characters;
    std::vector<std::size_t> after;
    for (std::size_t i = 0; i < size && data[i] != ctrl_z; ++i) {
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
        characters += static_cast<char>(data[i]);
        after.push_back(i + 1);
    }
    std::vector<Piece> pieces;
    for (std::size_t start = 0; start < characters.size();) {
        std::size_t end = start;
        while (end < characters.size() && end - start < tapsplit::max_piece_characters) {
            if (characters[end++] == '\n') break;
        }
        pieces.push_back({characters.substr(start, end - start), after[end - 1]});
        start = end;
    }
    return pieces;
}

void check_index(const std::uint8_t* data, std::size_t size) {
    const std::size_t length = size < tapsplit::read_buffer_bytes ? size : tapsplit::read_buffer_bytes;
    static tapsplit::LineFeedIndex marked;
    static tapsplit::LineFeedIndex word_wide;
    marked.mark(data, length);
    word_wide.mark_word_wide(data, length);
    for (std::size_t i = 0; i <= length; ++i) {
        const bool mark = i == length || data[i] == '\n';
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        FUZZ_CHECK(((marked.word(i / 64) & bit) != 0) == mark);
        FUZZ_CHECK(((word_wide.word(i / 64) & bit) != 0) == mark);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t per_read = data[0] < 128 ? data[0] : 0;
    const std::uint8_t* const bytes = data + 1;
    const std::size_t length = size - 1;
    check_index(bytes, length);
    const std::vector<Piece> expected = pieces_by_the_rules(bytes, length);

    tapsplit::MemoryBytes memory{bytes, length, 0, per_read};
    tapsplit::TextInput input(tapsplit::ByteSource::of_memory(memory));
    tapsplit::LineBuffer line;
    tapsplit::PieceText piece;
    for (const Piece& e : expected) {
        FUZZ_CHECK(input.next_piece(line, piece));
        FUZZ_CHECK(std::string(piece.text, piece.length) == e.characters);
        FUZZ_CHECK(input.bytes_read() == e.byte_end);
    }
    FUZZ_CHECK(!input.next_piece(line, piece));

    FUZZ_CHECK(input.rewind());
    std::size_t k = 0;
    for (const Piece& e : expected) {
        tapsplit::NumberBuffer number;
        const bool holds = tapsplit::scan_coefficient_within(e.characters.data(), e.characters.size(),
                                                             number) == tapsplit::number_found;
        // The pieces a pass passes over, and those it reads the value of, in turns the bytes choose.
        if (((data[k % size] >> (k % 8)) & 1) != 0) {
            FUZZ_CHECK(tapsplit::pass_over_piece(input, line) == holds);
        } else {
            double value = 0;
            FUZZ_CHECK(tapsplit::read_piece_value(input, line, value) == holds);
            if (holds) {
                FUZZ_CHECK(std::bit_cast<std::uint64_t>(value) ==
                           std::bit_cast<std::uint64_t>(tapsplit::reference_coefficient_value(number)));
            }
        }
        FUZZ_CHECK(input.bytes_read() == e.byte_end);
        ++k;
    }

    FUZZ_CHECK(input.rewind());
    for (const Piece& e : expected) {
        FUZZ_CHECK(input.read_piece(line));
        FUZZ_CHECK(std::strcmp(line.text, e.characters.substr(0, e.characters.find('\0')).c_str()) == 0);
    }
    FUZZ_CHECK(!input.read_piece(line));
    return 0;
}
