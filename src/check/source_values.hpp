// The source's coefficients as the converter takes them: each line piece
// read by the converter's own reading layer, and the value of each piece
// that holds a number by the converter's own value rule, in file order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "check/source_pieces.hpp"

namespace tapsplit::check {

struct SourceValues {
    std::vector<double> taps;  // the values of the pieces that hold a number
    bool too_many = false;  // more than the limit held a number: `taps` stops there
    std::uint64_t infinite_line = 0;  // the first line whose value is an infinity, or 0
};

// Reads every piece of `pieces` (at the first byte), keeping at most `limit`
// values; pieces without a number are passed over.
SourceValues read_source_values(SourcePieces& pieces, std::size_t limit);

}  // namespace tapsplit::check
