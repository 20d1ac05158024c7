#include "conversion.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "core/limits.hpp"
#include "core/memory_conversion.hpp"

namespace tapsplit::frontend {
namespace {

// What the export writes where the value is no number: numpy's '%.18e' and
// Octave's fprintf each have their own spelling, and tapsplit reads neither.
std::string_view non_finite_text(ExportForm form, double value) {
    const bool octave = form == ExportForm::octave_fprintf;
    if (std::isnan(value)) return octave ? "NaN" : "nan";
    if (value > 0) return octave ? "Inf" : "inf";
    return octave ? "-Inf" : "-inf";
}

// Past the counter's reach only the parity of the count decides the ending
// (odd, or too many): the converter is given max_taps + 1 or + 2 pieces of
// that parity instead of them all, so that a huge array costs no huge text.
std::size_t pieces_given(std::size_t taps) {
    constexpr auto most = static_cast<std::size_t>(max_taps);
    if (taps <= most) return taps;
    return taps % 2 == 0 ? most + 2 : most + 1;
}

Problem problem_of(Ending kind) {
    switch (kind) {
        case Ending::written:
            return Problem::converted;
        case Ending::odd_count:
            return Problem::odd;
        case Ending::empty:
            return Problem::empty;
        case Ending::too_many_taps:
            return Problem::too_many;
        case Ending::overflow:
            return Problem::overflow;
        default:
            return Problem::other;
    }
}

void set_ending(Conversion& conversion, const Outcome& ending) {
    conversion.problem = problem_of(ending.kind());
    conversion.message = one_line_message(ending);
    conversion.status = message_of(ending).status;
}

// A line piece in a message may hold any byte: what is not printable ASCII
// is shown as \xNN, so that the message is text in any language's sense.
void append_printable(std::string& line, std::string_view part) {
    constexpr char hex[] = "0123456789ABCDEF";
    for (const char c : part) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            line += c;
        } else {
            line.append("\\x").append(1, hex[byte >> 4]).append(1, hex[byte & 0xF]);
        }
    }
}

}  // namespace

std::size_t export_text(ExportForm form, double value, char* out) {
    // to_chars with a precision rounds the exact binary value as printf does,
    // ties to even, and spells the exponent as printf does (at least two
    // digits, with its sign).
    const std::to_chars_result end =
        form == ExportForm::numpy_savetxt
            ? std::to_chars(out, out + max_export_text, value, std::chars_format::scientific, 18)
            : std::to_chars(out, out + max_export_text, value, std::chars_format::general, 17);
    return static_cast<std::size_t>(end.ptr - out);
}

double Taps::operator[](std::size_t k) const {
    const char* element = first + static_cast<std::ptrdiff_t>(k) * stride;
    if (single) {
        float value = 0;
        std::memcpy(&value, element, sizeof value);
        return value;
    }
    double value = 0;
    std::memcpy(&value, element, sizeof value);
    return value;
}

std::string one_line_message(const Outcome& ending) {
    const Message message = message_of(ending);
    std::string whole;
    whole.append(message.before).append(message.text).append(message.after);
    std::string line;
    std::size_t start = 0;
    while (start < whole.size()) {
        std::size_t end = whole.find('\n', start);
        if (end == std::string::npos) end = whole.size();
        std::string_view part(whole.data() + start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!part.empty()) {
            if (!line.empty()) line += ' ';
            append_printable(line, part);
        }
        start = end + 1;
    }
    return line;
}

Conversion convert_taps(const Taps& taps, ExportForm form, bool pad_odd) {
    Conversion conversion;
    for (std::size_t k = 0; k < taps.count; ++k) {
        const double value = taps[k];
        if (std::isfinite(value)) continue;
        conversion.problem = std::isnan(value) ? Problem::not_a_number : Problem::infinity;
        conversion.index = k;
        conversion.value = value;
        conversion.taps = taps.count;
        std::string piece(non_finite_text(form, value));
        piece += '\n';
        const Outcome refusal = Outcome::no_number(piece);
        conversion.message = one_line_message(refusal);
        conversion.status = message_of(refusal).status;
        return conversion;
    }

    conversion.taps = taps.count + (pad_odd && taps.count % 2 != 0 ? 1 : 0);
    const std::size_t pieces = pieces_given(conversion.taps);
    std::string source;
    source.reserve(pieces * (max_export_text + 1));
    char text[max_export_text + 1];
    for (std::size_t k = 0; k < pieces; ++k) {
        // The one element past the array is the padding.
        std::size_t length = export_text(form, k < taps.count ? taps[k] : 0.0, text);
        text[length++] = '\n';
        source.append(text, length);
    }

    const int most = pieces <= static_cast<std::size_t>(max_taps) ? static_cast<int>(pieces) : max_taps;
    std::string room(radix2_room(most), '\0');
    const MemoryConversion done = convert_in_memory(source, room);
    set_ending(conversion, done.ending);
    if (conversion.problem == Problem::overflow) {
        // The file holds both tap sections and every pair sum before the failing one.
        std::size_t lines = 0;
        for (std::size_t k = 0; k < done.size; ++k) lines += room[k] == '\n' ? 1U : 0U;
        conversion.index = lines - static_cast<std::size_t>(done.taps);
    }
    if (conversion.problem == Problem::converted) {
        room.resize(done.size);
        conversion.bytes = std::move(room);
    }
    return conversion;
}

std::string element_name(std::size_t index, std::size_t count, Indexing indexing) {
    if (index >= count) return "the appended 0";
    return indexing == Indexing::from_zero ? "h[" + std::to_string(index) + "]"
                                           : "h(" + std::to_string(index + 1) + ")";
}

std::string overflow_pair_text(const Conversion& conversion, const Taps& taps, Indexing indexing) {
    const auto shortest = [](double value) {
        char text[32];
        const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
        return std::string(text, static_cast<std::size_t>(end.ptr - text));
    };
    const std::size_t first = 2 * conversion.index;
    const double a = first < taps.count ? taps[first] : 0.0;
    const double b = first + 1 < taps.count ? taps[first + 1] : 0.0;
    const std::size_t pair = conversion.index + (indexing == Indexing::from_one ? 1 : 0);
    return "the sum of pair " + std::to_string(pair) + ", " + element_name(first, taps.count, indexing) +
           " + " + element_name(first + 1, taps.count, indexing) + " = " + shortest(a) + " + " + shortest(b);
}

std::string converter_says(const Conversion& conversion) {
    return "\"" + conversion.message + "\" (status " + std::to_string(conversion.status) + ")";
}

}  // namespace tapsplit::frontend
