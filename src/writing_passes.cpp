#include "writing_passes.hpp"

#include <cstdio>

#include "console.hpp"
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

// The report of a pair sum that the two-way routine could not hold. It goes
// straight to standard error, ahead of whatever output is still held.
void report_floating_point_error(SumFault fault) {
    if (fault == SumFault::overflow) {
        show(stderr, "\nrun-time error M6104: MATH\n- floating-point error: overflow\n");
    } else {
        show(stderr, "\nrun-time error M6101: MATH\n- floating-point error: invalid\n");
    }
}

int read_failure(TextOutput& output, const char* source_name) {
    show(stderr, "Error reading ", source_name, "\n");
    output.close();
    return status_output_failed;
}

}  // namespace

int write_radix2_file(TextInput& input, TextOutput& output, int taps, const char* source_name) {
    if (!write_taps(input, output, taps, 0)) return read_failure(output, source_name);
    if (!input.rewind() || !write_taps(input, output, taps, 1)) return read_failure(output, source_name);
    if (!input.rewind()) return read_failure(output, source_name);

    LineBuffer line;
    NumberBuffer number;
    for (int i = 0; i < taps / 2; ++i) {
        if (!read_number(input, line, number)) return read_failure(output, source_name);
        const double first = coefficient_value(number);
        if (!read_number(input, line, number)) return read_failure(output, source_name);
        const PairSum sum = pair_sum(first, coefficient_value(number));
        if (sum.fault != SumFault::none) {
            report_floating_point_error(sum.fault);
            output.close();
            return sum.fault == SumFault::overflow ? status_overflow : status_invalid_sum;
        }
        write_line(output, sum.value);
    }
    return output.close() ? status_written : status_output_failed;
}

}  // namespace tapsplit
