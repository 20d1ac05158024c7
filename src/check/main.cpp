// Entry of tapsplit-check: the platform's argument words -> check -> exit status.
#include <cstdio>

#include "check/check_run.hpp"
#include "core/platform/entry.hpp"

int main(int argc, char** argv) {
    const tapsplit::platform::CommandWords words(argc, argv);
    return tapsplit::check::check_run(words.count(), words.words(), {stdin, stdout, stderr});
}
