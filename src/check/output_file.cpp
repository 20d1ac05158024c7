#include "check/output_file.hpp"

#include <filesystem>
#include <system_error>

#include "core/platform/files.hpp"

namespace tapsplit::check {
namespace {

// Only a regular file, or nothing, gives way to the new file: a device, a
// pipe or a socket under that name (/dev/null, /dev/stdout) is the system's,
// and the superuser could otherwise replace it with a plain file.
bool replaceable(const std::string& name) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    return status.type() == std::filesystem::file_type::not_found ||
           status.type() == std::filesystem::file_type::regular;
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const char* name, bool unbuffered) {
    discard();
    name_ = name;
    unbuffered_ = unbuffered;
    stream_ = platform::open_beside(name_, temporary_);
    // Before any other use of the stream, as the library requires; where it
    // fails, the buffered stream writes the same bytes.
    if (stream_ != nullptr && unbuffered) static_cast<void>(std::setvbuf(stream_, nullptr, _IONBF, 0));
    return stream_ != nullptr;
}

bool OutputFile::written_out() {
    return stream_ != nullptr && std::fflush(stream_) == 0 && std::ferror(stream_) == 0 &&
           platform::seek_to(stream_, 0);
}

bool OutputFile::commit() {
    if (stream_ == nullptr) return false;
    const bool written = std::ferror(stream_) == 0 && std::fflush(stream_) == 0;
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (written && closed && replaceable(name_) && platform::replace_with(temporary_, name_)) {
        temporary_.clear();
        return true;
    }
    std::remove(temporary_.c_str());
    temporary_.clear();
    return false;
}

void OutputFile::discard() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        temporary_.clear();
    }
}

}  // namespace tapsplit::check
