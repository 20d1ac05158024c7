#include "check/output_file.hpp"

#include "core/platform/files.hpp"

namespace tapsplit::check {

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const char* name) {
    discard();
    name_ = name;
    stream_ = platform::open_beside(name_, temporary_);
    return stream_ != nullptr;
}

bool OutputFile::commit() {
    if (stream_ == nullptr) return false;
    const bool written = std::ferror(stream_) == 0 && std::fflush(stream_) == 0;
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (written && closed && platform::replace_with(temporary_, name_)) {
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
