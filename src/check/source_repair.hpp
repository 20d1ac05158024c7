// --fix: the repaired copy of a source, planned by one reading of it and
// written by a second into FIXED's temporary file, where the check then reads
// it; it is put in place only once the check finds that tapsplit converts it.
#pragma once

#include <cstdint>

#include "check/output_file.hpp"
#include "check/report.hpp"
#include "check/written_check.hpp"
#include "core/source_file.hpp"
#include "core/text_input.hpp"

namespace tapsplit::check {

enum class RepairStep {
    written,  // FIXED's temporary file holds the copy, readable from its first byte
    refused,  // the source cannot be repaired: reported, nothing written
    cannot_read,  // the source cannot be read again
    cannot_write,  // FIXED's temporary file cannot be made or written
};

struct RepairNames {
    const char* source;
    const char* fixed;
};

// Plans and writes the copy of `source` (read through `input`, where it
// stood at `start`), keeping the `column`-th number of each line or, with 0,
// every one. The repairs go to `report` as notes; `input` is left where its
// reading began. With `check`, each line of the copy is checked as it is
// written, unless the check gives up (the copy was written some other way).
RepairStep repair_source(const SourceFile& source, std::uint64_t start, TextInput& input, unsigned column,
                         RepairNames names, OutputFile& fixed, Report& report, WrittenCheck* check);

}  // namespace tapsplit::check
