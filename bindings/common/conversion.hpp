// What the front ends share: a design tool's array of taps turned into the
// radix-2 file that tapsplit writes for the tool's own export of it. The
// array's elements go through the very text the tool writes, one number a
// line, and that text through the converter's own passes in memory, so that
// the bytes are those of the two-step route, and every refusal is the
// converter's own ending.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/outcome.hpp"

namespace tapsplit::frontend {

// The export a front end matches.
enum class ExportForm {
    numpy_savetxt,  // np.savetxt(f, h): '%.18e', as exact as printf
    octave_fprintf,  // fprintf(fid, '%.17g\n', h)
};

// The text the export writes for a finite `value`, without its line end;
// `out` has room for max_export_text characters.
inline constexpr std::size_t max_export_text = 32;
std::size_t export_text(ExportForm form, double value, char* out);

// The taps as the caller holds them: `count` elements `stride` bytes apart,
// each a double or, with `single`, a float.
struct Taps {
    const char* first = nullptr;
    std::ptrdiff_t stride = sizeof(double);
    std::size_t count = 0;
    bool single = false;

    double operator[](std::size_t k) const;
};

// Why there is no radix-2 file; `converted` when there is one.
enum class Problem {
    converted,
    not_a_number,  // a NaN: the export writes 'nan' or 'NaN', no number to tapsplit
    infinity,  // the export writes 'inf' or 'Inf', no number to tapsplit either
    odd,  // an odd count
    empty,  // no taps
    too_many,  // more than the 32,766 the converter takes
    overflow,  // a pair sum beyond the double range
    other,  // an ending no array can reach (kept so that every ending maps)
};

struct Conversion {
    Problem problem = Problem::converted;
    std::size_t taps = 0;  // the count the converter is given, the padding included
    std::size_t index = 0;  // not_a_number, infinity: the element; overflow: the pair
    double value = 0;  // not_a_number, infinity: the element
    std::string bytes;  // the radix-2 file, with converted only
    std::string message;  // the converter's own message for the ending, on one line
    int status = 0;  // the converter's exit status for it
};

// The radix-2 file of `taps` as tapsplit writes it for the export in `form`
// of the same taps, with one 0 appended to an odd count when `pad_odd`. A
// NaN or an infinity is refused first, at the first such element, as the
// converter refuses the first line without a number before it counts; then
// the converter's own endings: odd, empty, too many, and overflow at the
// first pair sum it cannot hold, with nothing of the file given.
Conversion convert_taps(const Taps& taps, ExportForm form, bool pad_odd);

// How a front end's language names an element of the taps: h[0] for the
// first in Python, h(1) in Octave.
enum class Indexing {
    from_zero,  // h[k]
    from_one,  // h(k + 1)
};

// The element at `index` of `count` taps; the one past them is the padding.
std::string element_name(std::size_t index, std::size_t count, Indexing indexing);

// The failing pair of an overflow conversion, its members and their values:
// "the sum of pair 1, h[2] + h[3] = 1e+308 + 1e+308".
std::string overflow_pair_text(const Conversion& conversion, const Taps& taps, Indexing indexing);

// The converter's message and status: "\"Error: input file is empty\" (status 1)".
std::string converter_says(const Conversion& conversion);

// The converter's message for `ending` on one line: each line trimmed, the
// lines joined by a space ("run-time error M6104: MATH - floating-point
// error: overflow"), any byte of a line piece that is not printable ASCII
// shown as \xNN.
std::string one_line_message(const Outcome& ending);

}  // namespace tapsplit::frontend
