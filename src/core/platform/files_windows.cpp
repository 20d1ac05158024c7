#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "core/platform/files.hpp"

namespace tapsplit::platform {
namespace {

HANDLE handle_of(std::FILE* file) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))); }

// A file's identity on Windows: the volume's serial number and the file
// index. A pipe has none that the system gives.
FileIdentity identity_of_handle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(handle, &information) == 0 ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {};
    return {true, information.dwVolumeSerialNumber,
            std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
}

}  // namespace

FileKind kind_of(std::FILE* file) {
    const HANDLE handle = handle_of(file);
    if (handle == INVALID_HANDLE_VALUE) return FileKind::unknown;
    // Pipes and the console cannot be read twice; neither can any device.
    if (GetFileType(handle) != FILE_TYPE_DISK) return FileKind::read_once;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(handle, &information) == 0) return FileKind::unknown;
    return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::folder
                                                                          : FileKind::rereadable;
}

// The C library's own unnamed file may be made in the root of the drive, where
// an ordinary user cannot write; this one is made in the user's temporary
// folder and removed by the system when it is closed.
std::FILE* open_scratch_file() {
    char folder[MAX_PATH + 1];
    char name[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length > sizeof folder) return nullptr;
    if (GetTempFileNameA(folder, "tap", 0, name) == 0) return nullptr;
    const int descriptor =
        _open(name, _O_RDWR | _O_BINARY | _O_TRUNC | _O_TEMPORARY | _O_SHORT_LIVED, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) {
        DeleteFileA(name);
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "w+b");
    if (file == nullptr) _close(descriptor);
    return file;
}

std::size_t read_some(std::FILE* file, unsigned char* buffer, std::size_t size) {
    const unsigned int asked = size < 0x40000000 ? static_cast<unsigned int>(size) : 0x40000000U;
    const int got = _read(_fileno(file), buffer, asked);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::uint64_t position_of(std::FILE* file) {
    const __int64 position = _lseeki64(_fileno(file), 0, SEEK_CUR);
    return position > 0 ? static_cast<std::uint64_t>(position) : 0;
}

bool seek_to(std::FILE* file, std::uint64_t offset) {
    const auto position = static_cast<__int64>(offset);
    return _lseeki64(_fileno(file), position, SEEK_SET) == position;
}

FileIdentity identity_of(std::FILE* file) {
    const int descriptor = _fileno(file);
    if (descriptor < 0) return {};
    return identity_of_handle(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
}

FileIdentity identity_of(const char* name) {
    // No access asked for and every kind of sharing allowed: only the identity
    // is read, whoever else has the file open.
    const HANDLE handle = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    const FileIdentity identity = identity_of_handle(handle);
    CloseHandle(handle);
    return identity;
}

std::FILE* open_beside(const std::string& name, std::string& temporary) {
    const std::size_t slash = name.find_last_of("/\\:");
    const std::string folder = slash == std::string::npos ? std::string(".") : name.substr(0, slash + 1);
    char made[MAX_PATH + 1];
    if (GetTempFileNameA(folder.c_str(), "tap", 0, made) == 0) return nullptr;
    temporary = made;
    std::FILE* file = std::fopen(made, "wb");
    if (file == nullptr) DeleteFileA(made);
    return file;
}

bool replace_with(const std::string& temporary, const std::string& name) {
    return MoveFileExA(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
           0;
}

}  // namespace tapsplit::platform
