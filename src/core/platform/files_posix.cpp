#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/platform/files.hpp"

namespace tapsplit::platform {
namespace {

bool describe(std::FILE* file, struct stat& status) {
    const int descriptor = fileno(file);
    return descriptor >= 0 && fstat(descriptor, &status) == 0;
}

FileIdentity identity_in(const struct stat& status) {
    if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode) && !S_ISSOCK(status.st_mode)) return {};
    return {true, static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// A file in `folder` that has no name from the start where the system and the
// file system allow it; otherwise one made for this user alone and unlinked at
// once. -1 when neither can be made there.
int open_unnamed_in(const char* folder) {
#ifdef O_TMPFILE
    const int unnamed = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (unnamed >= 0) return unnamed;
#endif
    char name[4096];
    const int length = std::snprintf(name, sizeof name, "%s/tapsplit-XXXXXX", folder);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof name) return -1;
    const int named = mkstemp(name);  // mode 0600
    if (named >= 0) unlink(name);
    return named;
}

}  // namespace

FileKind kind_of(std::FILE* file) {
    struct stat status {};
    if (!describe(file, status)) return FileKind::unknown;
    if (S_ISDIR(status.st_mode)) return FileKind::folder;
    return S_ISREG(status.st_mode) ? FileKind::rereadable : FileKind::read_once;
}

// The copy is the converter's own and configures nothing of the conversion,
// so it may follow the user's TMPDIR, as other tools' scratch files do.
std::FILE* open_scratch_file() {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || *folder == '\0') return std::tmpfile();
    const int descriptor = open_unnamed_in(folder);
    if (descriptor < 0) return nullptr;
    std::FILE* file = fdopen(descriptor, "w+b");
    if (file == nullptr) close(descriptor);
    return file;
}

// A source handed over non-blocking (by a parent that set its pipe so) has no
// data yet rather than none left: wait for it, as a blocking read would.
std::size_t read_some(std::FILE* file, unsigned char* buffer, std::size_t size) {
    const int descriptor = fileno(file);
    for (;;) {
        const ssize_t got = read(descriptor, buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return 0;
        pollfd ready{descriptor, POLLIN, 0};
        while (poll(&ready, 1, -1) < 0) {
            if (errno != EINTR) return 0;
        }
    }
}

std::uint64_t position_of(std::FILE* file) {
    const off_t position = lseek(fileno(file), 0, SEEK_CUR);
    return position > 0 ? static_cast<std::uint64_t>(position) : 0;
}

bool seek_to(std::FILE* file, std::uint64_t offset) {
    const auto position = static_cast<off_t>(offset);
    return lseek(fileno(file), position, SEEK_SET) == position;
}

FileIdentity identity_of(std::FILE* file) {
    struct stat status {};
    if (!describe(file, status)) return {};
    return identity_in(status);
}

FileIdentity identity_of(const char* name) {
    struct stat status {};
    if (stat(name, &status) != 0) return {};
    return identity_in(status);
}

std::FILE* open_beside(const std::string& name, std::string& temporary) {
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    temporary = folder + ".tapsplit-XXXXXX";
    const int descriptor = mkstemp(temporary.data());  // mode 0600 until it is set below
    if (descriptor < 0) return nullptr;
    struct stat existing {};
    mode_t mode = 0;
    if (stat(name.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = static_cast<mode_t>(0666 & ~mask);
    }
    std::FILE* file = fchmod(descriptor, mode) == 0 ? fdopen(descriptor, "wb") : nullptr;
    if (file == nullptr) {
        close(descriptor);
        unlink(temporary.c_str());
    }
    return file;
}

bool replace_with(const std::string& temporary, const std::string& name) {
    return std::rename(temporary.c_str(), name.c_str()) == 0;
}

}  // namespace tapsplit::platform
