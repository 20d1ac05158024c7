// The reading rules of the direct coefficient file, over a file opened in
// binary mode, so that no platform's text mode has a say:
// - the data ends at the end of the file or at its first Ctrl-Z;
// - CR directly before LF is dropped; any other CR is an ordinary character;
// - a line piece is at most 255 characters (counted after that), up to and
//   including its line feed, followed by a zero byte;
// - a read error counts as the end of the data.
// Each pass folds the data it reads into a checksum, so that the passes can
// tell that they all read the same bytes.
//
// Where a piece lies whole in the read buffer it is handed out there, its end
// found in the buffer's index of line feeds; a pass that reads a number before
// it knows where the piece ends is shown the buffer's window and takes the
// piece up to the line end the number's end points at. Only a piece across
// the buffer's end, or at the end of the data, is copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/byte_source.hpp"
#include "core/checksum.hpp"
#include "core/limits.hpp"
#include "core/line_feed_index.hpp"

namespace tapsplit {

// One line piece and the zero byte after it.
struct LineBuffer {
    static constexpr std::size_t capacity = max_piece_characters;
    char text[capacity + 1];
};

// One line piece as read: its `length` characters at `text`, either where
// they lie in the read buffer or in the caller's line buffer. Its text, as the
// number syntax sees it, also ends at its first zero byte; nothing follows it
// that belongs to it.
struct PieceText {
    const char* text = nullptr;
    std::size_t length = 0;
};

// The piece's text ended by a zero byte, as a message shows it: a piece seen
// where it lies is copied into `line` for that.
const char* zero_ended(const PieceText& piece, LineBuffer& line);

class TextInput {
public:
    // Reads `file` from its current position; the file stays the caller's.
    explicit TextInput(std::FILE* file);
    // Reads whatever `source` gives, from where it stands.
    explicit TextInput(const ByteSource& source);

    // Copies every byte read from the file to `spool` as well, so that a
    // source that cannot be read twice (a pipe, a terminal) can be read again
    // from the copy after rewind().
    void copy_to(std::FILE* spool);

    // Gives the copy up: nothing more goes into it, and a rewind() onto it
    // fails. For an input that can no longer be accepted, so that an endless
    // pipe cannot fill the disk while it is read to its end.
    void stop_copying();

    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    // Reads the next piece into `line`. False when the data ended before any
    // character; `line` then holds an empty text.
    bool read_piece(LineBuffer& line);

    // Reads the next piece without copying it where that can be done: a piece
    // that lies whole in the read buffer is handed out where it lies, the CR
    // of its CR LF overwritten there by the line feed it reads as; any other is
    // read into `line`, as read_piece() does. The text stays valid until the
    // next read or rewind. False when the data ended before any character.
    [[gnu::always_inline]] bool next_piece(LineBuffer& line, PieceText& piece) {
        return piece_in_place(piece) || next_piece_across(line, piece);
    }

    // The data of the read buffer from the read position on, for a pass that
    // reads the next piece's number where it lies before it knows where the
    // piece ends; empty at the end of a buffer, where next_piece() goes on.
    const char* window() const { return reinterpret_cast<const char*>(buffer_ + position_); }
    const char* window_end() const { return reinterpret_cast<const char*>(buffer_ + length_); }

    // Takes the next piece as ending in the line end that stands at `at` in
    // the window, when one does (a line feed, or CR LF) and leaves the piece
    // its 255 characters; false otherwise. No line feed may stand before `at`
    // in the piece: then each byte before `at` is one character.
    [[gnu::always_inline]] bool take_piece_ending_at(const char* at) {
        const std::size_t end =
            static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(at) - buffer_);
        if (end - position_ >= LineBuffer::capacity) return false;
        std::size_t feed = end;
        if (feed < length_ && buffer_[feed] == '\r') ++feed;
        if (feed >= length_ || buffer_[feed] != '\n') return false;
        position_ = feed + 1;
        return true;
    }

    // Starts again from where the reading began (the first byte of a file
    // opened by name) and clears the end of the data. With a copy, reading
    // goes on from the copy. False when the copy is incomplete or the file
    // cannot be rewound.
    bool rewind();

    // Reads on to the end of the data, past the pieces not read yet, and
    // gives the checksum of all the data read since the start or the last
    // rewind(): the same in every pass over a source that has not changed.
    const Checksum& checksum_to_end();

    // How many bytes of the data the pieces read so far took, since the start
    // or the last rewind(); a CR LF counts as its two bytes.
    std::uint64_t bytes_read() const { return taken_before_ + position_; }

    // True once the data has ended at a Ctrl-Z rather than at the end of the file.
    bool ended_at_ctrl_z() const { return ctrl_z_seen_; }

    // After the data ended at a Ctrl-Z: reads on past it, `most_bytes` at the
    // most, and tells whether anything but white space and further Ctrl-Z
    // bytes follows, which no pass ever reads, and so no copy keeps either.
    // Reading the data again needs rewind().
    bool text_follows_end(std::uint64_t most_bytes = UINT64_MAX);

private:
    // The piece at the read position where its end lies in the read buffer:
    // at the first line feed, found in the index, or after 255 characters.
    // False where that cannot be told from this buffer alone, or it is empty.
    [[gnu::always_inline]] bool piece_in_place(PieceText& piece) {
        const std::size_t from = position_;
        const std::size_t feed = line_feeds_.next(from);
        const std::size_t span = feed - from;
        if (span < LineBuffer::capacity) {
            if (feed == length_) return false;  // the piece may go on in the next buffer
            // A CR directly before the line feed is dropped, and then the line
            // feed takes its place as the piece's last character.
            const bool cr = span != 0 && buffer_[feed - 1] == '\r';
            if (cr) buffer_[feed - 1] = '\n';
            piece.text = reinterpret_cast<const char*>(buffer_ + from);
            piece.length = span + 1 - static_cast<std::size_t>(cr);
            position_ = feed + 1;
            return true;
        }
        // No line feed among the first 255 bytes, or only right after them, and
        // no CR LF in them then: the piece is those 255 characters, and the
        // byte after them lies in the buffer, so a CR among them ends none.
        if (span == LineBuffer::capacity && (feed == length_ || buffer_[feed - 1] == '\r')) return false;
        piece.text = reinterpret_cast<const char*>(buffer_ + from);
        piece.length = LineBuffer::capacity;
        position_ = from + LineBuffer::capacity;
        return true;
    }

    bool next_piece_across(LineBuffer& line, PieceText& piece);
    bool refill();
    int next_byte();
    int peek_byte();
    std::size_t copy_piece(LineBuffer& line);

    ByteSource source_;
    std::FILE* spool_ = nullptr;
    bool spool_failed_ = false;
    bool ended_ = false;
    bool ctrl_z_ahead_ = false;  // the data ends at a Ctrl-Z where this buffer's data ends
    std::size_t position_ = 0;
    std::size_t length_ = 0;  // the data in buffer_: up to its end, or to a Ctrl-Z
    std::size_t filled_ = 0;  // the bytes in buffer_, a Ctrl-Z and what follows it included
    std::uint64_t taken_before_ = 0;  // bytes of the buffers before this one
    bool ctrl_z_seen_ = false;
    LineFeedIndex line_feeds_;  // of buffer_[0, length_)
    Checksum checksum_;
    // On a page boundary of its own: a pass that writes as it reads (the
    // checker's repaired copy) stores into its block as fast as it loads from
    // here, and two buffers that happen to stand a few bytes apart modulo a
    // page hold every load up behind the stores before it.
    alignas(4096) unsigned char buffer_[read_buffer_bytes] = {};
};

}  // namespace tapsplit
