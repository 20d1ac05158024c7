// Entry: the platform's argument words -> run -> exit status.
#include "core/platform/entry.hpp"
#include "core/run.hpp"

int main(int argc, char** argv) {
    const tapsplit::platform::CommandWords words(argc, argv);
    return tapsplit::run(words.count(), words.words()) & 0xFF;
}
