// The survey behind --fix: the source is read with commas taken for
// separators, and, only where its lines bear that out, once more with commas
// taken for decimal marks, since only the whole file tells which they are;
// each reading plans its repair, and the file's evidence picks one. The copy
// is written as the source is read.
// Before the number forms' header, whose no_number the ending of the same
// name would otherwise shadow.
#include "check/written_check.hpp"

#include <optional>
#include <string_view>

#include "check/decimal_comma_lines.hpp"
#include "check/fix_plan.hpp"
#include "check/fix_write.hpp"
#include "check/table_shape.hpp"
#include "core/limits.hpp"

namespace tapsplit::check {
namespace {

class RoleSurvey final : public LineSink {
public:
    RoleSurvey(CommaRole role, unsigned column) {
        plan.role = role;
        plan.column = column;
    }

    void number(const NumberField& field, std::uint64_t /*line*/, std::uint64_t index) override;
    void line_ended(const LineFacts& facts) override;
    void finish();

    FixPlan plan;
    // What the lines of numbers tell about their commas, under the reading
    // that takes commas for separators.
    bool commas = false;
    bool loose_commas = false;
    bool points = false;
    bool point_without_comma = false;  // a line of numbers with a decimal point and no comma
    std::uint64_t lone_comma_line = 0;  // the first line that is one number with one decimal comma, or 0

private:
    void count(Repair repair, std::uint64_t line, std::uint64_t by = 1);
    void refuse(Refusal refusal, std::uint64_t line, const LineFacts* text = nullptr);
    void take_data(const LineFacts& facts);
    void take_text(const LineFacts& facts);

    bool seen_data_ = false;
    bool brackets_ = false;
    std::uint64_t last_data_line_ = 0;
    std::uint64_t blank_run_first_ =
        0;  // after the numbers began: the first blank line not yet followed by more
    std::uint64_t blank_run_length_ = 0;
    LineFacts pending_text_;  // a line of text after the numbers, not yet followed by more
    bool text_pending_ = false;
    // The repairs of the number kept on the line being read, with a column.
    std::uint64_t line_repairs_[3] = {};
    TableShape table_;
};

void RoleSurvey::count(Repair repair, std::uint64_t line, std::uint64_t by) {
    if (by == 0) return;
    RepairCount& counted = plan[repair];
    if (counted.count == 0) counted.first_line = line;
    counted.count += by;
}

void RoleSurvey::refuse(Refusal refusal, std::uint64_t line, const LineFacts* text) {
    if (plan.refusal != Refusal::none) return;
    plan.refusal = refusal;
    plan.refusal_line = line;
    if (text != nullptr) {
        std::string_view(text->text, text->text_length).copy(plan.text, sizeof plan.text);
        plan.text_length = text->text_length;
    }
}

void RoleSurvey::number(const NumberField& field, std::uint64_t /*line*/, std::uint64_t index) {
    // Without a column every number is kept, and the line's facts count their repairs.
    if (plan.column == 0 || index + 1 != plan.column) return;
    line_repairs_[0] += field.has_decimal_comma() ? 1U : 0U;
    line_repairs_[1] += field.has_d_exponent() ? 1U : 0U;
    line_repairs_[2] += field.too_long() ? 1U : 0U;
}

void RoleSurvey::take_data(const LineFacts& facts) {
    if (text_pending_) refuse(Refusal::text_inside, pending_text_.line, &pending_text_);
    if (blank_run_length_ != 0) refuse(Refusal::blank_between, blank_run_first_);
    seen_data_ = true;
    last_data_line_ = facts.line;
    plan.coefficients += plan.column != 0 ? 1 : facts.numbers;
    if (plan.column != 0) {
        count(Repair::column_kept, facts.line);
    } else if (facts.numbers > 1) {
        count(Repair::rows_split, facts.line);
    }
    const bool every_number = plan.column == 0;
    count(Repair::decimal_commas, facts.line, every_number ? facts.decimal_commas : line_repairs_[0]);
    count(Repair::d_exponents, facts.line, every_number ? facts.d_exponents : line_repairs_[1]);
    count(Repair::long_numbers, facts.line, every_number ? facts.long_numbers : line_repairs_[2]);
    // The first number's value, where the shape still asks for it.
    table_.observe(facts.numbers, table_.needs_first_value() ? facts.first_value() : 0.0);

    // Most lines have neither: a number with a point or a decimal comma read as such.
    if (!facts.comma && !facts.point) return;
    commas = commas || facts.comma;
    loose_commas = loose_commas || facts.loose_comma;
    points = points || facts.point;
    if (facts.point && !facts.comma) point_without_comma = true;
    if (lone_comma_line == 0 && facts.comma && !facts.point && !facts.loose_comma && facts.commas == 1 &&
        facts.runs == 1)
        lone_comma_line = facts.line;
}

// A header or a footer holds no number, not even one the converter reads
// from a word such as 1e; with a column asked for, none in that column
// (pandas writes the index's empty name and the column's name 0).
void RoleSurvey::take_text(const LineFacts& facts) {
    const bool holds_design =
        plan.column == 0 ? facts.numbers != 0 || facts.begins_with_number
                         : facts.numbers >= plan.column || (facts.numbers == 0 && facts.begins_with_number);
    if (holds_design) {
        refuse(Refusal::text_inside, facts.line, &facts);
    } else if (!seen_data_) {
        // Only one line is taken for a header.
        if (plan.header_line != 0) return refuse(Refusal::text_inside, facts.line, &facts);
        plan.header_line = facts.line;
        count(Repair::header_line, facts.line);
    } else if (text_pending_) {
        refuse(Refusal::text_inside, pending_text_.line, &pending_text_);
    } else {
        pending_text_ = facts;
        text_pending_ = true;
    }
}

void RoleSurvey::line_ended(const LineFacts& facts) {
    if (facts.end == LineEnd::crlf) plan.line_end = LineEnd::crlf;
    if (facts.end == LineEnd::cr) count(Repair::cr_line_ends, facts.line);
    if (facts.brackets) {
        brackets_ = true;
        count(Repair::array_brackets, facts.line);
    }
    LineClass kind = facts.kind;
    // A line without the column asked for is no line of the design.
    if (kind == LineClass::data && plan.column != 0 && facts.numbers < plan.column) kind = LineClass::text;
    if (kind == LineClass::text && facts.text_kind != TextKind::other) {
        refuse(facts.text_kind == TextKind::not_a_number ? Refusal::not_a_number
               : facts.text_kind == TextKind::infinity   ? Refusal::infinity_word
                                                         : Refusal::incomplete_array,
               facts.line);
    }
    switch (kind) {
        case LineClass::blank:
            if (!seen_data_) {
                count(Repair::leading_blank_lines, facts.line);
            } else if (blank_run_length_++ == 0) {
                blank_run_first_ = facts.line;
            }
            break;
        case LineClass::comment:
            count(Repair::comment_lines, facts.line);
            break;
        case LineClass::brackets:
            break;
        case LineClass::text:
            take_text(facts);
            break;
        case LineClass::data:
            take_data(facts);
            break;
    }
    if (plan.column != 0) line_repairs_[0] = line_repairs_[1] = line_repairs_[2] = 0;
}

void RoleSurvey::finish() {
    if (text_pending_) {
        plan.footer_line = pending_text_.line;
        count(Repair::footer_line, pending_text_.line);
    }
    count(Repair::trailing_blank_lines, blank_run_first_, blank_run_length_);
    if (!seen_data_) refuse(Refusal::no_numbers, 0);
    // Whether the lines are a table is asked only of the reading chosen.
    if (plan.column == 0 && !brackets_) {
        plan.columns = table_.columns();
        plan.first_column_is_index = table_.first_column_is_index();
    }
    if (plan.coefficients % 2 != 0) count(Repair::zero_appended, last_data_line_);
}

// Which reading of the commas the file's lines of numbers bear out.
const RoleSurvey& chosen(const RoleSurvey& by_separator, RoleSurvey& by_decimal_mark, FixPlan& plan) {
    const RoleSurvey& separators = by_separator;
    plan = separators.plan;
    if (!separators.commas) return separators;
    if (separators.point_without_comma && separators.lone_comma_line != 0) {
        // 0.5 on one line and 0,25 on another.
        if (plan.refusal == Refusal::none) {
            plan.refusal = Refusal::both_decimal_marks;
            plan.refusal_line = separators.lone_comma_line;
        }
        return separators;
    }
    // A decimal comma stands between two digits, in a number without a point.
    if (separators.points || separators.loose_commas) return separators;
    if (by_decimal_mark.plan.refusal == Refusal::none) {
        plan = by_decimal_mark.plan;
        return by_decimal_mark;
    }
    if (plan.refusal == Refusal::none) {
        plan.refusal = Refusal::ambiguous_commas;
        plan.refusal_line = separators.lone_comma_line;
    }
    return separators;
}

// The survey of the commonest reading, and the copy written as it goes.
class SurveyAndCopy final : public LineSink {
public:
    // `check`, when not null, checks the copy as it is written. With
    // `open_commas`, the copy and its check are given up as soon as the lines
    // leave the commas' reading open: the copy is then probably written
    // again with commas taken for decimal marks, and else once more after
    // the survey.
    SurveyAndCopy(RoleSurvey& survey, RepairWriter& writer, WrittenCheck* check, bool open_commas)
        : survey_(survey), writer_(writer), check_(check), open_commas_(open_commas) {}
    // Each line is shown to `lines` as well, which judges the lines, so
    // that whether the copy is the source's bytes is not asked.
    void watch_with(DecimalCommaLines& lines) {
        lines_ = &lines;
        as_it_stands_ = false;
    }
    void number(const NumberField& field, std::uint64_t line, std::uint64_t index) override {
        if (lines_ != nullptr) lines_->number(field);
        survey_.number(field, line, index);
        writer_.number(field, line, index);
    }
    void line_ended(const LineFacts& facts) override {
        if (lines_ != nullptr) lines_->line_ended(facts);
        survey_.line_ended(facts);
        if (open_commas_ && survey_.commas && !survey_.points && !survey_.loose_commas) {
            writer_.give_up();
            if (check_ != nullptr) check_->give_up();
            open_commas_ = false;
        }
        if (first_end_ == LineEnd::none) first_end_ = facts.end;
        as_it_stands_ = as_it_stands_ && facts.kind == LineClass::data && facts.numbers == 1 &&
                        facts.others == 0 && facts.end == first_end_ &&
                        (facts.end == LineEnd::lf || facts.end == LineEnd::crlf);
    }
    void bare_line(const NumberField& field, const LineFacts& facts) override {
        number(field, facts.line, 0);
        line_ended(facts);
    }
    // Every line so far was one number and the same line end, of one LF or
    // one CR LF, and nothing else: the copy is those very bytes.
    bool as_it_stands() const { return as_it_stands_; }

private:
    RoleSurvey& survey_;
    RepairWriter& writer_;
    WrittenCheck* check_;
    DecimalCommaLines* lines_ = nullptr;
    bool open_commas_;
    LineEnd first_end_ = LineEnd::none;
    bool as_it_stands_ = true;
};

// What the plan of the reading chosen takes on, however it was reached: a
// table is not guessed, and the source's first bytes add their repair.
void settle_choice(FixPlan& plan, Encoding encoding) {
    if (plan.refusal == Refusal::none && plan.columns != 0) plan.refusal = Refusal::table;
    plan.encoding = encoding;
    if (encoding == Encoding::utf8_bom) plan[Repair::byte_order_mark] = {1, 1};
    if (encoding == Encoding::utf16le || encoding == Encoding::utf16be) plan[Repair::utf16] = {1, 1};
}

// Text after a Ctrl-Z stops the repair. Read past a Ctrl-Z in any case, so
// that a copy of a pipe holds every byte; past one read buffer only on a
// source that may never end.
void look_past_the_end(FixPlan& plan, TextInput& input, const SourcePieces& pieces, bool on_disk) {
    const bool text_after_end =
        input.ended_at_ctrl_z() && input.text_follows_end(on_disk ? UINT64_MAX : read_buffer_bytes);
    if (plan.refusal == Refusal::none && text_after_end) {
        plan.refusal = Refusal::text_after_ctrl_z;
        plan.refusal_line = pieces.line_number();
    }
}

// The survey with commas taken for separators and, where its lines bear
// that out, once more with commas taken for decimal marks. With
// `copy_usable` false, the copy written on the way is not the plan's.
FixPlan plan_by_both_readings(SourcePieces& pieces, TextInput& input, bool on_disk, unsigned column,
                              OutputFile& out, WrittenCheck* check, bool copy_usable) {
    // Room for lines without numbers beside the most taps tapsplit takes.
    const std::uint64_t most_pieces = on_disk ? UINT64_MAX : 4 * (static_cast<std::uint64_t>(max_taps) + 1);
    bool cut_short = false;
    RoleSurvey by_separator(CommaRole::separator, column);
    RoleSurvey by_decimal_mark(CommaRole::decimal_mark, column);
    RepairWriter copy(by_separator.plan, out.stream());
    copy.check_with(check);
    SurveyAndCopy surveyed(by_separator, copy, check, true);
    LineScanner separator_lines(CommaRole::separator, surveyed);
    LineScanner* scanners[] = {&separator_lines};
    const Encoding encoding = read_source_text(pieces, scanners, 1, most_pieces, &cut_short);
    by_separator.finish();
    // Only commas between digits, in lines of numbers without a point, can be
    // decimal marks: the source is then read once more with that reading,
    // and the copy written again as it goes.
    const bool decimal_marks_possible =
        !cut_short && by_separator.commas && !by_separator.points && !by_separator.loose_commas;
    // The first reading's copy is given up for this one.
    const bool restarted = decimal_marks_possible && out.restart();
    RepairWriter decimal_copy(by_decimal_mark.plan, out.stream());
    if (decimal_marks_possible) {
        // Read past a Ctrl-Z first, so that a copy of a pipe holds every byte.
        if (input.ended_at_ctrl_z()) input.text_follows_end(on_disk ? UINT64_MAX : read_buffer_bytes);
        // The copy's check starts again with it.
        if (check != nullptr) check->restart();
        decimal_copy.check_with(check);
        SurveyAndCopy decimal_surveyed(by_decimal_mark, decimal_copy, check, false);
        LineScanner decimal_mark_lines(CommaRole::decimal_mark, decimal_surveyed);
        scanners[0] = &decimal_mark_lines;
        if (restarted && pieces.rewind()) read_source_text(pieces, scanners, 1);
        by_decimal_mark.finish();
    }

    FixPlan plan;
    chosen(by_separator, by_decimal_mark, plan);
    settle_choice(plan, encoding);
    if (cut_short) {
        plan.refusal = Refusal::endless;
        plan.refusal_line = 0;
        plan.written = false;
        return plan;
    }
    look_past_the_end(plan, input, pieces, on_disk);
    // The copy written last is the one planned when it took the reading
    // chosen and no line end changed on the way.
    RepairWriter& written = decimal_marks_possible ? decimal_copy : copy;
    const CommaRole written_role = decimal_marks_possible ? CommaRole::decimal_mark : CommaRole::separator;
    if (copy_usable && plan.refusal == Refusal::none && plan.role == written_role &&
        (!decimal_marks_possible || restarted)) {
        if (plan[Repair::zero_appended].count != 0) written.append_zero();
        plan.written = written.finish() && written.line_ends_hold();
        // The byte count as well: a copy as it stands is the source's length.
        plan.written_as_it_stands = plan.written && !decimal_marks_possible && surveyed.as_it_stands() &&
                                    !input.ended_at_ctrl_z() && copy.bytes() == input.bytes_read();
    }
    return plan;
}

// A file of decimal commas alone read only with commas taken for decimal
// marks, the reading its survey would choose (see DecimalCommaLines); none
// where the file turns out to be another, or that reading refuses it.
std::optional<FixPlan> plan_by_decimal_marks(SourcePieces& pieces, TextInput& input, OutputFile& out,
                                             WrittenCheck* check) {
    RoleSurvey by_decimal_mark(CommaRole::decimal_mark, 0);
    RepairWriter decimal_copy(by_decimal_mark.plan, out.stream());
    decimal_copy.check_with(check);
    SurveyAndCopy surveyed(by_decimal_mark, decimal_copy, check, false);
    DecimalCommaLines lines;
    surveyed.watch_with(lines);
    LineScanner decimal_mark_lines(CommaRole::decimal_mark, surveyed);
    LineScanner* scanners[] = {&decimal_mark_lines};
    const Encoding encoding = read_source_text(pieces, scanners, 1, UINT64_MAX, nullptr, &lines);
    if (!lines.hold()) return std::nullopt;
    by_decimal_mark.finish();
    if (by_decimal_mark.plan.refusal != Refusal::none) return std::nullopt;
    // From here on as plan_by_both_readings() ends with this reading chosen.
    FixPlan plan = by_decimal_mark.plan;
    settle_choice(plan, encoding);
    look_past_the_end(plan, input, pieces, true);
    if (plan.refusal == Refusal::none) {
        if (plan[Repair::zero_appended].count != 0) decimal_copy.append_zero();
        plan.written = decimal_copy.finish() && decimal_copy.line_ends_hold();
    }
    return plan;
}

}  // namespace

FixPlan plan_repair(SourcePieces& pieces, TextInput& input, bool on_disk, unsigned column, OutputFile& out,
                    WrittenCheck* check) {
    bool copy_usable = true;
    // A file on a disk is first read as a file of decimal commas alone: the
    // reading stops at the first line that is not of one, on most files at
    // the first piece.
    if (on_disk && column == 0) {
        if (std::optional<FixPlan> plan = plan_by_decimal_marks(pieces, input, out, check)) return *plan;
        // What that reading wrote and checked is given up.
        copy_usable = out.restart();
        if (check != nullptr) check->restart();
        if (!pieces.rewind()) {
            FixPlan unread;
            unread.unreadable = true;
            return unread;
        }
    }
    return plan_by_both_readings(pieces, input, on_disk, column, out, check, copy_usable);
}

}  // namespace tapsplit::check
