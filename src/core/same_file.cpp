#include "core/same_file.hpp"

#include <string>

#include "core/platform/files.hpp"

namespace tapsplit {
namespace {

platform::FileIdentity identity_of(const GivenFile& given) {
    if (given.file != nullptr) return platform::identity_of(given.file);
    return given.name != nullptr ? platform::identity_of(given.name) : platform::FileIdentity{};
}

// A name's folder, as a name of its own, and its last part.
struct Placed {
    std::string folder;
    std::string last;
};

Placed placed(const char* name) {
    const std::string whole(name);
    const std::size_t slash = whole.find_last_of(platform::folder_separators);
    if (slash == std::string::npos) return {".", whole};
    return {whole.substr(0, slash + 1), whole.substr(slash + 1)};
}

// Two files still to be made are one when they are to stand under the same
// last name in one folder, however the folder is named.
bool is_same_new_file(const char* a, const char* b) {
    const Placed first = placed(a);
    const Placed second = placed(b);
    if (!platform::same_last_name(first.last, second.last)) return false;
    const platform::FileIdentity first_folder = platform::folder_identity_of(first.folder.c_str());
    const platform::FileIdentity second_folder = platform::folder_identity_of(second.folder.c_str());
    if (!first_folder.known || !second_folder.known) return first.folder == second.folder;
    return first_folder.device == second_folder.device && first_folder.number == second_folder.number;
}

}  // namespace

bool is_same_file(const GivenFile& a, const GivenFile& b) {
    // The second is looked up only when the first has an identity at all.
    const platform::FileIdentity first = identity_of(a);
    if (!first.known) {
        // Neither file is there yet: both are to be written.
        return a.file == nullptr && b.file == nullptr && a.name != nullptr && b.name != nullptr &&
               !identity_of(b).known && is_same_new_file(a.name, b.name);
    }
    const platform::FileIdentity second = identity_of(b);
    return second.known && first.device == second.device && first.number == second.number;
}

std::optional<SharedFile> first_shared_file(std::span<const GivenFile> files) {
    for (std::size_t later = 1; later < files.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (is_same_file(files[earlier], files[later])) return SharedFile{earlier, later};
        }
    }
    return std::nullopt;
}

}  // namespace tapsplit
