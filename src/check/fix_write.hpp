// Writing the repaired copy that a plan describes: each number of the design
// on a line of its own, as the repair gives it, and nothing else; or, for a
// source that needs nothing, its bytes as they are.
#pragma once

#include <cstdio>
#include <string_view>

#include "check/fix_plan.hpp"
#include "check/source_pieces.hpp"
#include "core/byte_source.hpp"
#include "core/limits.hpp"

namespace tapsplit::check {

class WrittenCheck;

// Takes the numbers a line scanner finds and writes those the plan keeps, in
// blocks, each line with the line end the plan gives at the time: the survey
// writes the copy this way while its plan is still being found. A line is
// ended only when the next number comes (or at finish()), so that the first
// line's end is known by then.
class RepairWriter final : public LineSink {
public:
    // The block is left as it is (see block_).
    // cppcheck-suppress uninitMemberVar
    RepairWriter(const FixPlan& plan, std::FILE* out) : plan_(plan), out_(out) {}
    RepairWriter(const RepairWriter&) = delete;
    RepairWriter& operator=(const RepairWriter&) = delete;

    void number(const NumberField& field, std::uint64_t line, std::uint64_t index) override;
    void line_ended(const LineFacts& /*facts*/) override {}

    // The zero that makes an odd count even: a tap that adds nothing.
    void append_zero() { write("0"); }
    // Writes out what is held. False when a write failed.
    bool finish();
    // Every line has the line end the plan gives now.
    bool line_ends_hold() const { return plan_.line_end == LineEnd::crlf ? !wrote_lf_ : !wrote_crlf_; }
    // The bytes written so far, those held included.
    std::uint64_t bytes() const { return flushed_ + held_; }
    // Each line written from now on goes to `check` too.
    void check_with(WrittenCheck* check) { check_ = check; }
    // Writes nothing more: this copy will not be the one kept, and finish()
    // says that it failed.
    void give_up() { given_up_ = true; }

private:
    void write(std::string_view number);
    void end_line();
    void flush();

    const FixPlan& plan_;
    std::FILE* out_;
    WrittenCheck* check_ = nullptr;
    bool failed_ = false;
    bool given_up_ = false;
    bool wrote_lf_ = false;
    bool wrote_crlf_ = false;
    bool line_open_ = false;  // a number written, its line end not yet
    std::size_t held_ = 0;
    std::size_t line_start_ = 0;  // where the open line's number stands in the block
    std::uint64_t flushed_ = 0;
    // On a page boundary of its own, wherever the writer stands: the copy
    // goes into the block as fast as the source comes out of the read
    // buffer, the same number of bytes a line, and where the two happen to
    // stand a few bytes apart modulo a page, every load of the next number
    // is held up behind the stores of the last one. Not zeroed: only what
    // was written is read, and a copy given up at its first line (most
    // sources are read once more another way) then costs no page of it.
    alignas(4096) char block_[output_block_characters];
};

// Writes the copy for `plan` (which must hold no refusal) from `pieces`, read
// from the first byte, to `out`, and hands each line to `check` when it is
// not null. False when a write failed.
bool write_repaired(SourcePieces& pieces, const FixPlan& plan, std::FILE* out, WrittenCheck* check);

// Copies every byte of `source` from where its reading began to `out`, what
// follows a Ctrl-Z too. False when it cannot be read from there, or a write failed.
bool copy_bytes(const ByteSource& source, std::FILE* out);

}  // namespace tapsplit::check
