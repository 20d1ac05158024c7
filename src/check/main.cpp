// Entry of tapsplit-check: the platform's argument words -> check -> exit status.
#include <cstdio>

#include "check/check_run.hpp"
#include "core/platform/entry.hpp"

int main(int argc, char** argv) {
    const tapsplit::platform::CommandWords words(argc, argv);
    const tapsplit::check::Streams streams{stdin, stdout, stderr};
    return tapsplit::check::close_output(tapsplit::check::check_run(words.count(), words.words(), streams),
                                         streams);
}
