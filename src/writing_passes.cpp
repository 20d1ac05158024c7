#include "writing_passes.hpp"

#include "numtext/numtext.hpp"

namespace tapsplit {
namespace {

// Reads the next piece's number. False when the piece or its number is gone:
// the source changed after it was counted.
bool read_number(TextInput& input, LineBuffer& line, NumberBuffer& number) {
    PieceText piece;
    return input.next_piece(line, piece) &&
           scan_coefficient_within(piece.text, piece.length, number) == number_found;
}

// Reads past the next piece, whose value is not written. False as above.
bool pass_over_number(TextInput& input, LineBuffer& line) {
    PieceText piece;
    return input.next_piece(line, piece) && holds_coefficient(piece.text, piece.length);
}

void write_line(TextOutput& output, double value) {
    char text[max_coefficient_text + 2];
    std::size_t length = format_coefficient(value, text);
    text[length++] = ' ';
    text[length++] = '\n';
    output.write(text, length);
}

// One pass that writes every piece whose index has the given parity. The
// other pieces are still read and must still hold a number, so that every
// pass walks the same pieces.
bool write_taps(TextInput& input, TextOutput& output, int taps, int parity) {
    LineBuffer line;
    NumberBuffer number;
    for (int j = 0; j < taps; ++j) {
        if (j % 2 != parity) {
            if (!pass_over_number(input, line)) return false;
            continue;
        }
        if (!read_number(input, line, number)) return false;
        write_line(output, coefficient_value(number));
    }
    return true;
}

}  // namespace

Outcome write_radix2_file(TextInput& input, TextOutput& output, int taps, const char* source_name) {
    const Outcome changed = Outcome::naming(Ending::source_changed, source_name);
    if (!write_taps(input, output, taps, 0)) return changed;
    if (!input.rewind() || !write_taps(input, output, taps, 1)) return changed;
    if (!input.rewind()) return changed;

    LineBuffer line;
    NumberBuffer number;
    for (int i = 0; i < taps / 2; ++i) {
        if (!read_number(input, line, number)) return changed;
        const double first = coefficient_value(number);
        if (!read_number(input, line, number)) return changed;
        const PairSum sum = pair_sum(first, coefficient_value(number));
        if (sum.fault == SumFault::overflow) return Outcome(Ending::overflow);
        if (sum.fault == SumFault::invalid) return Outcome(Ending::invalid_sum);
        write_line(output, sum.value);
    }
    return Outcome(Ending::written);
}

}  // namespace tapsplit
