#include "core/writing_passes.hpp"

#include <tapsplit/numtext.hpp>

#include "core/piece_values.hpp"

namespace tapsplit {
namespace {

// The line goes straight into the output block where it has room there.
void write_line(TextOutput& output, double value, const LineWatch& watch) {
    // Its characters before the line feed: the text and the space.
    constexpr std::size_t longest = max_coefficient_text + 1;
    if (char* const room = output.line_room(longest)) {
        const std::size_t bytes = format_coefficient_line(value, room);
        // The watch is shown the text without its space and CR LF.
        if (watch.seen != nullptr) watch.seen(watch.context, value, room, bytes - coefficient_line_tail);
        output.took_crlf_line(bytes);
        return;
    }
    char text[longest + 1];
    std::size_t length = format_coefficient(value, text);
    if (watch.seen != nullptr) watch.seen(watch.context, value, text, length);
    text[length++] = ' ';
    text[length++] = '\n';
    output.write(text, length);
}

// One pass that writes every piece whose index has the given parity. The
// other pieces are still read and must still hold a number, so that every
// pass walks the same pieces.
bool write_taps(TextInput& input, TextOutput& output, int taps, int parity, const LineWatch& watch) {
    LineBuffer line;
    for (int j = 0; j < taps; ++j) {
        if (j % 2 != parity) {
            if (!pass_over_piece(input, line)) return false;
            continue;
        }
        double value = 0;
        if (!read_piece_value(input, line, value)) return false;
        write_line(output, value, watch);
    }
    return true;
}

}  // namespace

std::optional<Ending> ending_of_sum(SumFault fault) {
    switch (fault) {
        case SumFault::overflow:
            return Ending::overflow;
        case SumFault::invalid:
            return Ending::invalid_sum;
        case SumFault::none:
            break;
    }
    return std::nullopt;
}

Outcome write_radix2_file(TextInput& input, TextOutput& output, const TapCount& counted,
                          const char* source_name, LineWatch watch) {
    const Outcome changed = Outcome::naming(Ending::source_changed, source_name);
    const int taps = counted.taps;
    // A pass that read all its pieces still reads on to the end of the data:
    // a source rewritten in place with the same pieces' count is caught there.
    const auto unchanged = [&] { return input.checksum_to_end() == counted.data; };
    if (!write_taps(input, output, taps, 0, watch) || !unchanged()) return changed;
    if (!input.rewind() || !write_taps(input, output, taps, 1, watch) || !unchanged()) return changed;
    if (!input.rewind()) return changed;

    LineBuffer line;
    for (int i = 0; i < taps / 2; ++i) {
        double first = 0;
        double second = 0;
        if (!read_piece_value(input, line, first) || !read_piece_value(input, line, second)) return changed;
        const PairSum sum = pair_sum(first, second);
        if (const std::optional<Ending> stop = ending_of_sum(sum.fault)) return Outcome(*stop);
        write_line(output, sum.value, watch);
    }
    return unchanged() ? Outcome(Ending::written) : changed;
}

}  // namespace tapsplit
