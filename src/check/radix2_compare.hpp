// Whether a radix-2 coefficient file is byte for byte what the converter
// writes from the source: the converter's own writing passes run once more,
// into a sink that compares each line they write with the file's next line as
// it goes. Nothing grows with the tap count, and the file is read once.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "check/report.hpp"
#include "check/source_check.hpp"
#include "check/source_pieces.hpp"
#include "core/checksum.hpp"
#include "core/text_input.hpp"
#include "core/writing_passes.hpp"

namespace tapsplit::check {

enum class Comparison { matches, differs, source_changed };

struct Radix2Names {
    const char* source;
    const char* radix2;
};

struct Compared {
    Comparison comparison = Comparison::differs;
    std::uint64_t lines = 0;  // the lines tapsplit writes
    // With a copy: the file's lines before its bytes copied, each byte for
    // byte a line that tapsplit writes.
    std::uint64_t lines_before_copy = 0;
};

// Compares `radix2` with the file the converter writes, or leaves when a pair
// sum stops it, from the source `verdict` was found for; `pieces` reads that
// source through `input`, rewound to its first byte, whose first pass ended
// with `first_pass`. Reports the lowest differing line, a line past the end,
// and a wrong line count. With `copy`, the bytes it read of the file from its
// first line that differs (or the first line after what the writer wrote) are
// appended there: the lines before are the writer's. Each line the writer
// writes is shown to `watch`. `taps`, when it holds the values of all the
// verdict's taps as the check read them, is what the writer writes from; the
// source is then read once more only to see that it has not changed.
Compared compare_radix2(SourcePieces& pieces, TextInput& input, const Checksum& first_pass, std::FILE* radix2,
                        Radix2Names names, const SourceVerdict& verdict, Report& report,
                        std::string* copy = nullptr, LineWatch watch = {}, std::span<const double> taps = {});

}  // namespace tapsplit::check
