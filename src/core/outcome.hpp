// How a run ends. Each way has its exit status and, for most, a message; the
// passes only say which way it was, and the messages are written in one place,
// by report(), once the run sequence has decided what comes first.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/limits.hpp"
#include "core/text_output.hpp"

namespace tapsplit {

enum class Ending : unsigned char {
    usage,  // fewer than two file names
    cannot_open,  // the source or the destination (named)
    no_number,  // a line piece that holds no number (its text)
    odd_count,  // an odd number of taps
    empty,  // no line at all
    too_many_taps,  // more taps than the writing passes' counter holds
    same_file,  // the destination is the file being read
    written,  // every line handed to the destination; a failed close makes it output_failed
    output_failed,  // a write to the destination was refused or short, or the close failed
    source_changed,  // the source no longer holds what was counted (named)
    overflow,  // a pair sum beyond the double range
    invalid_sum,  // a pair of infinities of opposite sign
};

// An ending and the text its message shows: the name of a file, or the line
// piece that holds no number. The piece is copied, so that the message can be
// written after the line buffer has gone; a name points to the caller's word.
class Outcome {
public:
    explicit Outcome(Ending kind) : kind_(kind) {}

    // cannot_open or source_changed, naming the file; `name` must outlive the report.
    static Outcome naming(Ending kind, const char* name);
    // no_number with the piece as read, up to its first zero byte.
    static Outcome no_number(std::string_view piece);

    Ending kind() const { return kind_; }
    // The name or the piece; empty for the other endings.
    const char* text() const { return name_ != nullptr ? name_ : piece_; }

private:
    Ending kind_;
    const char* name_ = nullptr;
    char piece_[max_piece_characters + 1] = {};
};

// The exit status of a run that ends this way.
int status_of(Ending kind);

// The first line of the ending's message that is not empty, up to the name or
// the piece it shows, without its line end and the blank before it
// ("Error: input file is empty"): the line a companion program quotes. Empty
// for an ending without a message.
std::string_view first_line_of(Ending kind);

// The ending's message in three parts, with LF line ends (the console makes
// them CR LF), and its exit status: for a caller in the same process that
// shows the message in its own way. The parts are empty for an ending without
// a message; `text` is the name or the piece, and lives as long as `ending`.
struct Message {
    std::string_view before;
    std::string_view text;
    std::string_view after;
    int status;
};
Message message_of(const Outcome& ending);

// Writes the ending's message, if it has one, and returns its exit status.
int report(const Outcome& ending);

// Closes the destination without a report: written becomes output_failed when
// any write or the close itself failed; any other ending stays as it is.
Outcome close_destination(const Outcome& ending, TextOutput& destination);

// Ends a run that has opened its destination: the report first, ahead of the
// output still held, then the close, which turns written into output_failed
// when any write or the close itself failed. Returns the exit status.
int report_then_close(const Outcome& ending, TextOutput& destination);

}  // namespace tapsplit
