#include "check/source_values.hpp"

#include <cmath>

#include <tapsplit/numtext.hpp>

namespace tapsplit::check {

SourceValues read_source_values(SourcePieces& pieces, std::size_t limit) {
    SourceValues values;
    Piece piece;
    while (pieces.next(piece)) {
        double value = 0;
        if (!coefficient_value_within(piece.line.text, piece.length, value)) continue;
        if (values.taps.size() == limit) {
            values.too_many = true;
            break;
        }
        if (std::isinf(value) && values.infinite_line == 0) values.infinite_line = piece.line_number;
        values.taps.push_back(value);
    }
    return values;
}

}  // namespace tapsplit::check
