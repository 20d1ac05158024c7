// A check that holds in every build: a fuzz target must stop at the first
// broken property, with the condition and the line, whatever NDEBUG says.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tapsplit::fuzzing {

inline void check(bool holds, const char* condition, const char* file, int line) {
    if (holds) return;
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

}  // namespace tapsplit::fuzzing

#define FUZZ_CHECK(condition) ::tapsplit::fuzzing::check((condition), #condition, __FILE__, __LINE__)
