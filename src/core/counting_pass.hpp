// The counting pass: every line piece must hold a number, and their count, the
// tap count, must be even, not zero and within the 16-bit counter the writing
// passes share.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/checksum.hpp"
#include "core/limits.hpp"
#include "core/outcome.hpp"
#include "core/text_input.hpp"

namespace tapsplit {

// The counting pass's rule, apart from its reading, so that a companion that
// reads on past a refusal decides as the converter does: the first piece
// without a number refuses the input, whatever follows; once the data has
// ended, an odd count refuses it, then no piece at all, then more pieces than
// the counter holds.
class TapTally {
public:
    // Counts one piece: `piece` is its text, shown by the refusal when it is
    // the first piece without a number.
    void count(bool holds_number, std::string_view piece) {
        ++pieces_;
        if (holds_number) {
            ++taps_;
        } else if (!first_without_number_) {
            first_without_number_ = Outcome::no_number(piece);
        }
    }

    // Counts one piece that holds a number.
    void count_number() {
        ++pieces_;
        ++taps_;
    }

    std::uint64_t taps() const { return taps_; }  // the pieces that hold a number
    std::uint64_t pieces() const { return pieces_; }

    // A piece without a number has been counted: no later piece changes the ending.
    bool refused_a_piece() const { return first_without_number_.has_value(); }

    // What the count alone refuses once the data has ended, whatever the
    // pieces held.
    std::optional<Ending> count_refusal() const {
        if (taps_ % 2 != 0) return Ending::odd_count;
        if (pieces_ == 0) return Ending::empty;
        if (taps_ > max_taps) return Ending::too_many_taps;
        return std::nullopt;
    }

    // How the counting pass ends once the data has ended: the refusal, or
    // none when the input is accepted.
    std::optional<Outcome> refusal() const {
        if (first_without_number_) return first_without_number_;
        if (const std::optional<Ending> count = count_refusal()) return Outcome(*count);
        return std::nullopt;
    }

private:
    // Wide enough that no input can wrap them round to a count that looks fine.
    std::uint64_t taps_ = 0;
    std::uint64_t pieces_ = 0;
    std::optional<Outcome> first_without_number_;
};

// The tap count of an accepted input, or why the input was refused.
struct TapCount {
    int taps = 0;  // 0 when refused
    std::optional<Outcome> refusal;
    Checksum data;  // of the data counted, for an accepted input
};

// Reads the input once and counts its pieces by TapTally's rule, up to the end
// of the data or the first piece without a number. Writes nothing. The input
// is left where the pass stopped: at the end of the data when it is accepted.
TapCount count_taps(TextInput& input);

}  // namespace tapsplit
