// tapsplit-check's verdict on a coefficient file, taken in-process as data:
// the checker's own run, with its diagnostics collected as they are made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tapsplit::frontend {

struct Diagnostic {
    std::uint64_t line = 0;  // from 1; 0 for the file as a whole
    std::string severity;  // "warning" or "error"
    std::string text;
};

struct CheckResult {
    int status = 0;  // tapsplit-check's exit status: 0, 1, 2, or 3 when the check could not run
    std::uint64_t taps = 0;
    std::vector<Diagnostic> diagnostics;  // all of them, also those past the 50 the program shows
    std::string summary;  // the summary line's text after "summary: "
    std::string problem;  // with status 3: the checker's message, without the program's name
    int error = 0;  // with status 3: the errno of opening the file, where that failed
};

// What `tapsplit-check -- PATH` says of the file at `path`.
CheckResult check_file(const char* path);

}  // namespace tapsplit::frontend
