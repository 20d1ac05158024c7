// The checker's run: argument words in, exit status out. Diagnostics and the
// summary go to `out`; what stops the check from running at all goes to `err`.
#pragma once

#include <cstddef>
#include <cstdio>

namespace tapsplit::check {

inline constexpr int status_converts = 0;  // and no warning; a radix-2 file given matches
inline constexpr int status_warnings = 1;  // converts, with warnings; a radix-2 file given matches
inline constexpr int status_refused = 2;  // refused, stopped in a pair sum, or the radix-2 file differs
inline constexpr int status_cannot_run = 3;  // usage, an unreadable file, an output that takes nothing

class Collector;

struct Streams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
    Collector* collector = nullptr;  // also takes the diagnostics as data, when given
};

// A failed write to `out`, which the end of the run finds, is a check that
// could not run.
int check_run(std::size_t word_count, const char* const* words, const Streams& streams);

// Closes `streams.out` after check_run(), for the program's main(): a close
// that fails makes the status that of a check that could not run.
int close_output(int status, const Streams& streams);

}  // namespace tapsplit::check
