// The responses drawn as a standalone SVG picture that any browser shows:
// the magnitude in dB against the frequency as a fraction of the sample
// rate, with axes, ticks and labels; with a rebuilt structure also its curve
// and, on a second panel, the difference. No script, no external font, no
// link to anything: plain lines, paths and text, one path per curve. The
// numbers in it come from the C++ library's own conversions and the file's
// line ends are LF, so that it is the same bytes on every system.
#pragma once

#include <cstddef>
#include <cstdio>

#include "check/response.hpp"

namespace tapsplit::check {

// Lowest level drawn on the response panel: a zero of the response, or a
// deep null, rests on it instead of stretching the scale.
inline constexpr double response_floor_db = -200;
// And on the difference panel: below this a difference relative to the
// peak is beyond what double precision resolves.
inline constexpr double difference_floor_db = -320;

struct PlotText {
    const char* source_name = nullptr;  // as given; escaped where it is drawn
    std::size_t taps = 0;
    const char* radix2_name = nullptr;  // with a rebuilt structure
    double largest_difference_db = 0;  // with a rebuilt structure
    const char* note = nullptr;  // a line under the title, or null
};

void write_svg_plot(std::FILE* out, const Responses& responses, const PlotText& text);

}  // namespace tapsplit::check
