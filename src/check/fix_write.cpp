#include "check/fix_write.hpp"

#include <string_view>

#include "core/limits.hpp"
#include "core/platform/files.hpp"

namespace tapsplit::check {
namespace {

class RepairWriter final : public LineSink {
public:
    RepairWriter(const FixPlan& plan, std::FILE* out)
        : plan_(plan), out_(out), line_end_(plan.line_end == LineEnd::crlf ? "\r\n" : "\n") {}

    void number(const NumberField& field, std::uint64_t line, std::uint64_t index) override {
        if (line == plan_.header_line || line == plan_.footer_line) return;
        if (plan_.column != 0 && index + 1 != plan_.column) return;
        char text[NumberField::text_capacity];
        write(std::string_view(text, field.repaired_text(text)));
    }
    void line_ended(const LineFacts& /*facts*/) override {}

    // The zero that makes an odd count even: a tap that adds nothing.
    void append_zero() { write("0"); }

private:
    void write(std::string_view number) {
        std::fwrite(number.data(), 1, number.size(), out_);
        std::fwrite(line_end_.data(), 1, line_end_.size(), out_);
    }

    const FixPlan& plan_;
    std::FILE* out_;
    std::string_view line_end_;
};

}  // namespace

bool write_repaired(SourcePieces& pieces, const FixPlan& plan, std::FILE* out) {
    RepairWriter writer(plan, out);
    LineScanner lines(plan.role, writer);
    LineScanner* scanners[] = {&lines};
    read_source_text(pieces, scanners, 1);
    if (plan[Repair::zero_appended].count != 0) writer.append_zero();
    return std::ferror(out) == 0;
}

bool copy_bytes(std::FILE* file, std::FILE* out) {
    if (!platform::rewind_file(file)) return false;
    unsigned char block[read_buffer_bytes];
    std::size_t got = 0;
    while ((got = platform::read_some(file, block, sizeof block)) > 0) {
        if (std::fwrite(block, 1, got, out) != got) return false;
    }
    return std::ferror(out) == 0;
}

}  // namespace tapsplit::check
