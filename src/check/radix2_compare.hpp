// Whether a radix-2 coefficient file is byte for byte what the converter
// writes from the source: the source is read once more, and the file at its
// three section starts at once, so that nothing grows with the tap count.
#pragma once

#include <cstdint>
#include <cstdio>

#include "check/report.hpp"
#include "check/source_pieces.hpp"

namespace tapsplit::check {

enum class Comparison { matches, differs, source_changed };

struct Radix2Names {
    const char* source;
    const char* radix2;
};

// Compares `radix2` with the file the converter writes for `taps` pieces of
// `pieces` (rewound to the first byte): the even taps, the odd taps, then the
// first `pairs` pair sums (fewer than taps / 2 when a pair sum stops it).
// Reports the lowest differing line and a wrong line count.
Comparison compare_radix2(SourcePieces& pieces, std::FILE* radix2, Radix2Names names, std::uint64_t taps,
                          std::uint64_t pairs, Report& report);

}  // namespace tapsplit::check
