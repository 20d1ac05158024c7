#include "check/source_repair.hpp"

// Before the number forms' header, whose no_number the ending of the same
// name would otherwise shadow.
#include "check/source_check.hpp"

#include "check/fix_as_it_stands.hpp"
#include "check/fix_plan.hpp"
#include "check/fix_write.hpp"
#include "check/repair_notes.hpp"

namespace tapsplit::check {
namespace {

// A source that needs no repair but holds text the repair cannot place (a
// unit after each number, say) is copied as it stands when tapsplit reads it
// as meant: the check has nothing to say about it.
bool reads_as_meant(SourcePieces& pieces, TextInput& input, const char* name) {
    Report silent(nullptr, Report::Mode::silent);
    const SourceVerdict verdict = check_source(pieces, input, true, name, silent);
    return verdict.converts() && silent.warnings() == 0 && silent.errors() == 0;
}

}  // namespace

RepairStep repair_source(const SourceFile& source, std::uint64_t start, TextInput& input, unsigned column,
                         RepairNames names, OutputFile& fixed, Report& report, WrittenCheck* check) {
    // The copy goes out in the repair's own blocks.
    if (!fixed.open(names.fixed, true)) return RepairStep::cannot_write;
    SourcePieces pieces(input);
    // A source on a disk that needs nothing, by the look of each line, is
    // checked as it stands and copied, without a survey.
    if (check != nullptr && column == 0 && source.on_disk && source.spool == nullptr) {
        if (check_as_it_stands(pieces, input, *check)) {
            if (!pieces.rewind()) return RepairStep::cannot_read;
            if (!copy_bytes(ByteSource::of_file(source.file, start), fixed.stream()) || !pieces.rewind() ||
                !fixed.written_out())
                return RepairStep::cannot_write;
            report_repairs(FixPlan{}, true, names.source, report);
            return RepairStep::written;
        }
        check->restart();
        if (!pieces.rewind()) return RepairStep::cannot_read;
    }
    const FixPlan plan = plan_repair(pieces, input, source.on_disk, column, fixed, check);
    if (plan.unreadable || !pieces.rewind()) return RepairStep::cannot_read;
    bool copy = plan.needs_nothing() && plan.refusal == Refusal::none;
    if (plan.needs_nothing() && plan.refusal == Refusal::text_inside) {
        copy = reads_as_meant(pieces, input, names.source);
        if (!pieces.rewind()) return RepairStep::cannot_read;
    }
    if (!copy && plan.refusal != Refusal::none) {
        fixed.discard();
        report_refusal(plan, names.source, names.fixed, report);
        return RepairStep::refused;
    }
    // A source that needs nothing and whose survey wrote its very bytes
    // (one number a line and nothing else) is not copied again.
    if ((copy && !plan.written_as_it_stands) || !plan.written) {
        // What the survey wrote is not the copy: a fresh start.
        if (!fixed.restart()) return RepairStep::cannot_write;
        // A source read through a copy is copied from it: the copy holds every byte.
        const ByteSource bytes = source.spool != nullptr ? ByteSource::of_file(source.spool, 0)
                                                         : ByteSource::of_file(source.file, start);
        // The source's own bytes are checked as the file they make.
        if (copy && check != nullptr) check->give_up();
        const bool written =
            copy ? copy_bytes(bytes, fixed.stream()) : write_repaired(pieces, plan, fixed.stream(), check);
        if (!written || !pieces.rewind()) return RepairStep::cannot_write;
    }
    if (!fixed.written_out()) return RepairStep::cannot_write;
    report_repairs(plan, copy, names.source, report);
    return RepairStep::written;
}

}  // namespace tapsplit::check
