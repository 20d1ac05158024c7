// What --fix tells the user: each kind of repair once, with its count and its
// first line, in the form of the other diagnostics (SOURCE:LINE: note: ...),
// or the one reason the source cannot be repaired.
#pragma once

#include "check/fix_plan.hpp"
#include "check/report.hpp"

namespace tapsplit::check {

// The notes of the repairs `plan` makes in the source `name`, or that it was
// copied as it stands.
void report_repairs(const FixPlan& plan, bool copied, const char* name, Report& report);

// The reason `plan` gives for not repairing the source `name`, and that
// `fixed` was not written.
void report_refusal(const FixPlan& plan, const char* name, const char* fixed, Report& report);

}  // namespace tapsplit::check
