#include "core/writing_passes.hpp"

#include <cstddef>
#include <span>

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

// The taps as the writing passes read them from the source: each pass from
// its first byte, each piece found by the reading rules again, into the
// pass's own line buffer.
struct SourceTaps {
    TextInput& input;
    const Checksum& counted;

    [[gnu::always_inline]] bool value(LineBuffer& line, double& value) {
        return read_piece_value(input, line, value);
    }
    // The other pieces are still read and must still hold a number, so that
    // every pass walks the same pieces.
    bool pass_over(LineBuffer& line) { return pass_over_piece(input, line); }
    // A pass that read all its pieces still reads on to the end of the data:
    // a source rewritten in place with the same pieces' count is caught there.
    bool pass_ended() { return input.checksum_to_end() == counted; }
    bool start_again() { return input.rewind(); }
};

// The taps already read, in file order: no pass can find them changed, and
// none needs a line buffer.
struct HeldTaps {
    std::span<const double> taps;
    std::size_t next = 0;

    bool value(LineBuffer& /*line*/, double& value) {
        value = taps[next++];
        return true;
    }
    bool pass_over(LineBuffer& /*line*/) {
        ++next;
        return true;
    }
    static bool pass_ended() { return true; }
    bool start_again() {
        next = 0;
        return true;
    }
};

// One pass that writes every tap whose index has the given parity. The pass
// reads through its own copy of `taps`, from where they stand (the first tap
// after start_again()): the copy's references stay in registers.
template <typename Taps>
bool write_taps(Taps taps, TextOutput& output, int count, int parity, const LineWatch& watch) {
    LineBuffer line;
    for (int j = 0; j < count; ++j) {
        if (j % 2 != parity) {
            if (!taps.pass_over(line)) return false;
            continue;
        }
        double value = 0;
        if (!taps.value(line, value)) return false;
        write_line(output, value, watch);
    }
    return true;
}

// The order of the file, whatever the taps are read from: the even taps, the
// odd taps, then the pair sums, each section a pass over the taps from the
// first. Null when the taps could not be read as they were counted.
template <typename Taps>
std::optional<Outcome> write_sections(Taps& taps, TextOutput& output, int count, const LineWatch& watch) {
    if (!write_taps(taps, output, count, 0, watch) || !taps.pass_ended()) return std::nullopt;
    if (!taps.start_again() || !write_taps(taps, output, count, 1, watch) || !taps.pass_ended())
        return std::nullopt;
    if (!taps.start_again()) return std::nullopt;
    LineBuffer line;
    for (int i = 0; i < count / 2; ++i) {
        double first = 0;
        double second = 0;
        if (!taps.value(line, first) || !taps.value(line, second)) return std::nullopt;
        const PairSum sum = pair_sum(first, second);
        if (const std::optional<Ending> stop = ending_of_sum(sum.fault)) return Outcome(*stop);
        write_line(output, sum.value, watch);
    }
    if (!taps.pass_ended()) return std::nullopt;
    return Outcome(Ending::written);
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
    SourceTaps taps{input, counted.data};
    if (const std::optional<Outcome> ending = write_sections(taps, output, counted.taps, watch))
        return *ending;
    return Outcome::naming(Ending::source_changed, source_name);
}

Outcome write_radix2_sections(std::span<const double> taps, TextOutput& output, LineWatch watch) {
    HeldTaps held{taps};
    // Held taps are always read as they were counted.
    return *write_sections(held, output, static_cast<int>(taps.size()), watch);
}

}  // namespace tapsplit
