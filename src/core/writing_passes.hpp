// The three writing passes of the radix-2 coefficient file: the even taps, the
// odd taps, then the pair sums. Each pass reads the input again from its first
// byte; no coefficient is kept from one pass to the next.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "core/counting_pass.hpp"
#include "core/outcome.hpp"
#include "core/text_input.hpp"
#include "core/text_output.hpp"

// After the endings: Ending::no_number would shadow the number library's no_number.
#include <tapsplit/numtext.hpp>

namespace tapsplit {

// How the pair-sum pass ends at a pair sum with this fault: overflow or
// invalid_sum; none when the sum is written and the pass goes on.
std::optional<Ending> ending_of_sum(SumFault fault);

// Shown each line as it is written, its value and its text (without the
// space and line end): for a companion that must know what the file holds
// without reading it back. `seen` null for none.
struct LineWatch {
    void (*seen)(void* context, double value, const char* text, std::size_t length) = nullptr;
    void* context = nullptr;
};

// Writes the three sections for the pieces the counting pass found in
// `input`, which must stand where that pass began, and leaves `output` open:
// whatever the ending, its report goes out before the close writes the output
// still held. Returns written once every line is handed to `output` (whether
// the writes took them shows at the close); source_changed, naming
// `source_name`, when a pass finds a piece gone or its number gone, or ends
// on other data than was counted (another length or checksum), with what was
// written before left as it is; overflow or invalid_sum at the first pair sum
// the two-way routine cannot hold, after every line before it. Each line
// written is shown to `watch` as well.
Outcome write_radix2_file(TextInput& input, TextOutput& output, const TapCount& counted,
                          const char* source_name, LineWatch watch = {});

// The same sections, in the same order and with the same pair sums and
// endings, from taps already read: `taps` the values of the pieces the
// counting pass accepted, in file order (an even count from 2 up to
// max_taps). Returns written, or overflow or invalid_sum as above; for a
// companion that has read the source once already and needs the file again.
Outcome write_radix2_sections(std::span<const double> taps, TextOutput& output, LineWatch watch = {});

}  // namespace tapsplit
