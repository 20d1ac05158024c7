/*
 * Builds the whole picture as one string in memory and writes it out in a single call. Each panel
 * first gets a Scale from the values of its curves; Panel::y() and x_of() then turn levels and
 * frequencies into picture coordinates for axes, curves and the claim's line alike. SVG paints in
 * document order, so the background comes first, then a panel's grid and frame, then its curves
 * and legend. The source's and the radix-2 file's names pass through append_escaped(), while
 * labels, colours and the note are appended as they stand.
 */
#include "check/svg_plot.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "check/decimal_text.hpp"

namespace tapsplit::check {
namespace {

constexpr double width = 800;
constexpr double left = 72;
constexpr double right = 776;
// The vertical layout hangs together: the response panel ends at 372, its frequency label sits at
// 410, the claim at 438, and the difference panel begins at 448. Moving one means checking the
// others and the heights in write_svg_plot().
constexpr double response_top = 72;
constexpr double response_height = 300;
constexpr double difference_top = 448;
constexpr double difference_height = 150;
constexpr double tick_length = 5;

constexpr const char* source_colour = "#1f77b4";
constexpr const char* rebuilt_colour = "#ff7f0e";
constexpr const char* difference_colour = "#2ca02c";
constexpr const char* grid_colour = "#e0e0e0";

// A value axis in dB: what the panel's top and bottom stand for, and the
// spacing of its ticks.
struct Scale {
    double bottom = 0;
    double top = 0;
    double step = 0;
};

struct Panel {
    double top = 0;
    double height = 0;
    Scale scale;

    // SVG's y grows downwards, so the scale's top maps to the panel's top. On the response panel
    // with a scale from -200 to 20, 20 dB gives 72 and -200 dB gives 372. Minus infinity is held
    // at the bottom, and so is a NaN, since fmax() returns its other argument.
    double y(double db) const {
        const double shown = std::fmin(std::fmax(db, scale.bottom), scale.top);
        return top + (scale.top - shown) / (scale.top - scale.bottom) * height;
    }
    double bottom() const { return top + height; }
};

// Maps 0 to 72, 0.25 to 424 and 0.5, half the sample rate, to 776.
double x_of(double frequency) { return left + frequency / 0.5 * (right - left); }

// From the curves' finite values (none below `floor`): a tick step of 1, 2
// or 5 times a power of ten that spans them in at most ten intervals, the
// ends on whole steps, and one step of room above the highest value.
Scale scale_for(const std::vector<const std::vector<double>*>& curves, double floor) {
    // The range starts inverted, so low <= high stays false until a finite value has been seen.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const std::vector<double>* curve : curves) {
        for (const double db : *curve) {
            if (!std::isfinite(db)) continue;
            low = std::fmin(low, db);
            high = std::fmax(high, db);
        }
    }
    if (!(low <= high)) low = high = floor;
    // The order matters: high is raised to the already raised low, so curves wholly beneath the
    // floor still give a valid range.
    low = std::fmax(low, floor);
    high = std::fmax(high, low);
    constexpr double steps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    double step = steps[0];
    for (const double candidate : steps) {
        step = candidate;
        // For values from -95 to 3 the span is 98: a step of 5 needs 19.6 intervals, a step of 10
        // needs 9.8, so 10 is taken, with the bottom at -100 and the top at 20. Where no candidate
        // fits, the last one stays.
        if ((high - low) / candidate <= 10) break;
    }
    Scale scale;
    scale.step = step;
    // The floor can cut a step short: with values from -320 to -20, a step of 50 and a floor of
    // -320, the whole step -350 is raised to -320, and value_ticks() starts at -300.
    scale.bottom = std::fmax(std::floor(low / step) * step, floor);
    // The added step also keeps the top above the bottom for a flat curve, which gives Panel::y()
    // a span to divide by.
    scale.top = std::ceil(high / step) * step + step;
    return scale;
}

// The length of the UTF-8 sequence at `text` of a character XML takes as
// text (U+00A0 and up, no surrogate, not U+FFFE or U+FFFF), or 0.
std::size_t utf8_character(const unsigned char* text, std::size_t available) {
    const unsigned lead = text[0];
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;  // the bounds of the second byte
    // Lead byte C2 starts at U+0080; a second byte from A0 up leaves out the control characters
    // U+0080 to U+009F.
    if (lead == 0xC2) {
        length = 2;
        low = 0xA0;
    } else if (lead > 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // A second byte below A0 after E0, or below 90 after F0, would be an overlong form; above
        // 9F after ED it makes a surrogate, and above 8F after F4 it lies past U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    // The length is tested before text[1] is read, so a sequence cut off by the end of the name is
    // refused without reading on. Stray continuation bytes and the leads C0, C1 and F5 up still
    // have length 0 here.
    if (length == 0 || length > available || text[1] < low || text[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (text[i] < 0x80 || text[i] > 0xBF) return 0;
    }
    if (lead == 0xEF && text[1] == 0xBF && text[2] >= 0xBE) return 0;
    return length;
}

// Text from outside (a file name), as XML text: the characters XML gives a
// meaning escaped as entities; every byte that is no printable character of
// ASCII or UTF-8 (a control byte, a byte of another code page) as \xNN, as
// the diagnostics write it, so that the file stays well-formed whatever the
// name holds.
void append_escaped(std::string& svg, const char* name) {
    constexpr char hex[] = "0123456789ABCDEF";
    const auto* bytes = reinterpret_cast<const unsigned char*>(name);
    const std::size_t length = std::strlen(name);
    for (std::size_t i = 0; i < length;) {
        const unsigned char c = bytes[i];
        if (c >= 0x20 && c < 0x7F) {
            switch (c) {
                case '&':
                    svg += "&amp;";
                    break;
                case '<':
                    svg += "&lt;";
                    break;
                case '>':
                    svg += "&gt;";
                    break;
                case '"':
                    svg += "&quot;";
                    break;
                case '\'':
                    svg += "&apos;";
                    break;
                default:
                    svg += static_cast<char>(c);
                    break;
            }
            ++i;
            continue;
        }
        // Where no character is found, just this one byte is escaped and the next is tried afresh:
        // the bytes C3 28 become \xC3 and an opening parenthesis.
        const std::size_t character = utf8_character(bytes + i, length - i);
        if (character != 0) {
            svg.append(name + i, character);
            i += character;
            continue;
        }
        svg += "\\x";
        svg += hex[c >> 4];
        svg += hex[c & 0xF];
        ++i;
    }
}

void append_number(std::string& svg, double value) { svg += DecimalText::fixed(value, 2).view(); }

// A label number, with a true minus sign.
void append_label(std::string& svg, double value, int digits) {
    // A negative zero, such as std::ceil(-0.4), is not below zero, and fabs() drops its sign, so
    // it gets no minus.
    if (value < 0) svg += "&#8722;";
    svg += DecimalText::fixed(std::fabs(value), digits).view();
}

void append_line(std::string& svg, double x1, double y1, double x2, double y2) {
    svg += "<line x1=\"";
    append_number(svg, x1);
    svg += "\" y1=\"";
    append_number(svg, y1);
    svg += "\" x2=\"";
    append_number(svg, x2);
    svg += "\" y2=\"";
    append_number(svg, y2);
    svg += "\"/>\n";
}

void append_text_start(std::string& svg, double x, double y, const char* anchor) {
    svg += "<text x=\"";
    append_number(svg, x);
    svg += "\" y=\"";
    append_number(svg, y);
    svg += "\" text-anchor=\"";
    svg += anchor;
    svg += "\">";
}

// The levels of the value axis's ticks: every whole step from the bottom up.
std::vector<double> value_ticks(const Scale& scale) {
    std::vector<double> ticks;
    const double first = std::ceil(scale.bottom / scale.step);
    const double last = std::floor(scale.top / scale.step);
    // Each level is a whole number times the step, not a running sum, so roundings do not build
    // up.
    for (int i = 0; first + i <= last; ++i) ticks.push_back((first + i) * scale.step);
    return ticks;
}

// The frame, the grid at every tick, the ticks and their labels.
void append_axes(std::string& svg, const Panel& panel, const char* value_label) {
    const double bottom = panel.bottom();
    svg += "<g stroke=\"";
    svg += grid_colour;
    svg += "\">\n";
    // Only the nine inner lines are drawn: those at 0 and 0.5 would lie under the frame.
    for (int i = 1; i < 10; ++i) append_line(svg, x_of(i / 20.0), panel.top, x_of(i / 20.0), bottom);
    const std::vector<double> ticks = value_ticks(panel.scale);
    for (const double db : ticks) append_line(svg, left, panel.y(db), right, panel.y(db));
    svg += "</g>\n<g stroke=\"black\">\n";
    for (int i = 0; i <= 10; ++i)
        append_line(svg, x_of(i / 20.0), bottom, x_of(i / 20.0), bottom + tick_length);
    for (const double db : ticks) append_line(svg, left - tick_length, panel.y(db), left, panel.y(db));
    svg += "</g>\n<rect x=\"";
    append_number(svg, left);
    svg += "\" y=\"";
    append_number(svg, panel.top);
    svg += "\" width=\"";
    append_number(svg, right - left);
    svg += "\" height=\"";
    append_number(svg, panel.height);
    svg += "\" fill=\"none\" stroke=\"black\"/>\n";
    for (int i = 0; i <= 10; ++i) {
        append_text_start(svg, x_of(i / 20.0), bottom + 18, "middle");
        // Dividing by 20 gives the double nearest to the decimal, so 3 / 20.0 prints as 0.15; 3 *
        // 0.05 would print a long tail.
        svg += DecimalText::shortest(i / 20.0).view();
        svg += "</text>\n";
    }
    for (const double db : ticks) {
        append_text_start(svg, left - 8, panel.y(db) + 4, "end");
        // No decimals are needed, as the steps, and so the ticks, are whole numbers.
        append_label(svg, db, 0);
        svg += "</text>\n";
    }
    const double middle = panel.top + panel.height / 2;
    // The origin is moved first and then turned, so the text needs no x or y of its own and is
    // centred on the panel's height.
    svg += "<text transform=\"translate(18,";
    append_number(svg, middle);
    svg += ") rotate(-90)\" text-anchor=\"middle\">";
    svg += value_label;
    svg += "</text>\n";
    append_text_start(svg, (left + right) / 2, bottom + 38, "middle");
    svg += "frequency (fraction of the sample rate)</text>\n";
}

// One curve: a path through every point of the grid, values beyond the
// panel drawn on its edge.
void append_curve(std::string& svg, const Panel& panel, const std::vector<double>& db, const char* colour,
                  const char* dash, const char* id) {
    svg += "<path id=\"";
    svg += id;
    svg += "\" fill=\"none\" stroke=\"";
    svg += colour;
    svg += "\" stroke-width=\"1.5\"";
    if (dash != nullptr) {
        svg += " stroke-dasharray=\"";
        svg += dash;
        svg += "\"";
    }
    svg += " d=\"";
    const std::size_t points = db.size();
    for (std::size_t k = 0; k < points; ++k) {
        // Pairs after an L go on as further line ends, so the letter is written once:
        // "M72.00,80.00 L73.00,81.00 74.00,82.00".
        svg += k == 0 ? "M" : k == 1 ? " L" : " ";
        append_number(svg, x_of(grid_frequency(k, points)));
        svg += ",";
        append_number(svg, panel.y(db[k]));
    }
    svg += "\"/>\n";
}

// `y` is the text's baseline; the sample line lies 4 above it, near the middle of the letters. The
// text ends 6 left of the sample, so a long name grows away from it.
void append_legend_entry(std::string& svg, double y, const char* colour, const char* dash, const char* label,
                         const char* name) {
    svg += "<line stroke=\"";
    svg += colour;
    svg += "\" stroke-width=\"1.5\"";
    if (dash != nullptr) {
        svg += " stroke-dasharray=\"";
        svg += dash;
        svg += "\"";
    }
    svg += " x1=\"";
    append_number(svg, right - 36);
    svg += "\" y1=\"";
    append_number(svg, y - 4);
    svg += "\" x2=\"";
    append_number(svg, right - 12);
    svg += "\" y2=\"";
    append_number(svg, y - 4);
    svg += "\"/>\n";
    append_text_start(svg, right - 42, y, "end");
    svg += label;
    append_escaped(svg, name);
    svg += "</text>\n";
}

void append_claim(std::string& svg, const Panel& panel, const PlotText& text) {
    append_text_start(svg, left, panel.top - 10, "start");
    svg += "the radix-2 file realizes ";
    append_escaped(svg, text.source_name);
    if (std::isinf(text.largest_difference_db)) {
        svg += " exactly";
    } else {
        // Rounded up, so that the claim holds for the value itself.
        svg += " to within ";
        append_label(svg, std::ceil(text.largest_difference_db), 0);
        svg += " dB";
    }
    svg += "</text>\n";
    if (std::isinf(text.largest_difference_db)) return;
    svg += "<g stroke=\"";
    svg += difference_colour;
    svg += "\" stroke-dasharray=\"2,3\">\n";
    // Drawn at the value itself, not the rounded one: for -310.6 the text says -310 and the line
    // lies at -310.6.
    const double y = panel.y(text.largest_difference_db);
    append_line(svg, left, y, right, y);
    svg += "</g>\n";
}

}  // namespace

void write_svg_plot(std::FILE* out, const Responses& responses, const PlotText& text) {
    const bool rebuilt = !responses.rebuilt_db.empty();
    // Each height leaves room under the last panel's frequency label, which sits at 410 without a
    // rebuilt structure and at 636 with one.
    const double height = rebuilt ? 660 : 430;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
    svg += " width=\"";
    append_number(svg, width);
    svg += "\" height=\"";
    append_number(svg, height);
    svg += "\" viewBox=\"0 0 ";
    append_number(svg, width);
    svg += " ";
    append_number(svg, height);
    svg += "\" font-family=\"sans-serif\" font-size=\"12\">\n";

    // Escaped once here, then used both for the title element and for the visible heading.
    std::string title;
    append_escaped(title, text.source_name);
    title += ": ";
    title += DecimalText::fixed(static_cast<double>(text.taps), 0).view();
    title += text.taps == 1 ? " tap" : " taps";
    svg += "<title>" + title + "</title>\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    append_text_start(svg, width / 2, 26, "middle");
    svg += "<tspan font-size=\"16\">" + title + "</tspan></text>\n";
    if (text.note != nullptr) {
        append_text_start(svg, width / 2, 46, "middle");
        svg += text.note;
        svg += "</text>\n";
    }

    // Both curves go into one scale, so that they can be compared on the same axis.
    std::vector<const std::vector<double>*> curves{&responses.source_db};
    if (rebuilt) curves.push_back(&responses.rebuilt_db);
    const Panel response{response_top, response_height, scale_for(curves, response_floor_db)};
    append_axes(svg, response, "magnitude (dB relative to the peak)");
    append_curve(svg, response, responses.source_db, source_colour, nullptr, "source");
    append_legend_entry(svg, response.top + 18, source_colour, nullptr, "", text.source_name);
    // The rebuilt curve is dashed and painted over the source's, so where the two coincide the
    // source shows through the gaps.
    if (rebuilt) {
        append_curve(svg, response, responses.rebuilt_db, rebuilt_colour, "6,4", "rebuilt");
        append_legend_entry(svg, response.top + 36, rebuilt_colour, "6,4", "rebuilt from ", text.radix2_name);
        const Panel difference{difference_top, difference_height,
                               scale_for({&responses.difference_db}, difference_floor_db)};
        append_axes(svg, difference, "difference (dB)");
        append_curve(svg, difference, responses.difference_db, difference_colour, nullptr, "difference");
        append_claim(svg, difference, text);
    }
    svg += "</svg>\n";
    // The line ends are LF in the string; a stream in text mode would change them on Windows.
    std::fwrite(svg.data(), 1, svg.size(), out);
}

}  // namespace tapsplit::check
