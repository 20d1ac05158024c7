#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/platform/entry.hpp"

namespace tapsplit::platform {
namespace {

// A program started with a standard descriptor closed would hand that number
// to the next file it opens, and its messages would go into that file (the
// destination, or the copy of a pipe). The null device takes each closed one
// first.
void open_closed_standard_descriptors() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        // The lowest free number is taken, which is this one; anything else
        // is moved there.
        if (opened >= 0 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}

}  // namespace

CommandWords::CommandWords(int argc, char** argv) : words_(argv, argv + argc) {
    open_closed_standard_descriptors();
}

}  // namespace tapsplit::platform
