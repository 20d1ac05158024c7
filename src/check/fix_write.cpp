// Before the number forms' header, whose no_number the ending of the same
// name would otherwise shadow.
#include "check/written_check.hpp"

#include "check/fix_write.hpp"

namespace tapsplit::check {

// A header or a footer holds no number of the design, so every number the
// scanner finds in the column kept is one of the copy.
void RepairWriter::number(const NumberField& field, std::uint64_t /*line*/, std::uint64_t index) {
    if (given_up_ || (plan_.column != 0 && index + 1 != plan_.column)) return;
    end_line();
    // Written straight into the block: a copy on the way costs as much as the block's own.
    if (held_ + NumberField::text_capacity > sizeof block_) {
        flush();
    }
    line_start_ = held_;
    held_ += field.write_repaired(block_ + held_);
    line_open_ = true;
}

// The lines go out in blocks, not a call of the library for each.
void RepairWriter::write(std::string_view number) {
    end_line();
    if (held_ + number.size() > sizeof block_) {
        flush();
    }
    line_start_ = held_;
    number.copy(block_ + held_, number.size());
    held_ += number.size();
    line_open_ = true;
}

void RepairWriter::end_line() {
    if (!line_open_) return;
    line_open_ = false;
    const bool crlf = plan_.line_end == LineEnd::crlf;
    (crlf ? wrote_crlf_ : wrote_lf_) = true;
    if (check_ != nullptr) check_->line({block_ + line_start_, held_ - line_start_});
    if (held_ + 2 > sizeof block_) {
        flush();
    }
    // A byte or two, stored as such rather than copied.
    if (crlf) block_[held_++] = '\r';
    block_[held_++] = '\n';
}

bool RepairWriter::finish() {
    if (given_up_) return false;
    end_line();
    flush();
    return !failed_ && std::ferror(out_) == 0;
}

void RepairWriter::flush() {
    if (std::fwrite(block_, 1, held_, out_) != held_) failed_ = true;
    flushed_ += held_;
    held_ = 0;
}

bool write_repaired(SourcePieces& pieces, const FixPlan& plan, std::FILE* out, WrittenCheck* check) {
    RepairWriter writer(plan, out);
    if (check != nullptr) check->restart();
    writer.check_with(check);
    LineScanner lines(plan.role, writer);
    LineScanner* scanners[] = {&lines};
    read_source_text(pieces, scanners, 1);
    if (plan[Repair::zero_appended].count != 0) writer.append_zero();
    return writer.finish();
}

bool copy_bytes(const ByteSource& source, std::FILE* out) {
    if (!source.rewind()) return false;
    unsigned char block[read_buffer_bytes];
    std::size_t got = 0;
    while ((got = source.read_some(block, sizeof block)) > 0) {
        if (std::fwrite(block, 1, got, out) != got) return false;
    }
    return std::ferror(out) == 0;
}

}  // namespace tapsplit::check
