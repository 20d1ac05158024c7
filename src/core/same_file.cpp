/*
 * Every comparison goes through a platform identity, and a file without one matches nothing, not
 * even itself.
 */
#include "core/same_file.hpp"

#include "core/platform/files.hpp"

namespace tapsplit {
namespace {

platform::FileIdentity identity_of(const GivenFile& given) {
    // The open file wins over its name, which may lead elsewhere by now.
    if (given.file != nullptr) return platform::identity_of(given.file);
    return given.name != nullptr ? platform::identity_of(given.name) : platform::FileIdentity{};
}

}  // namespace

bool is_same_file(const GivenFile& a, const GivenFile& b) {
    // The second is looked up only when the first has an identity at all.
    const platform::FileIdentity first = identity_of(a);
    if (!first.known) return false;
    const platform::FileIdentity second = identity_of(b);
    return second.known && first.device == second.device && first.number == second.number;
}

std::optional<SharedFile> first_shared_file(std::span<const GivenFile> files) {
    // Ordered by the later index: if files 0 and 3 match and so do 1 and 2, the answer is {1, 2}.
    for (std::size_t later = 1; later < files.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (is_same_file(files[earlier], files[later])) return SharedFile{earlier, later};
        }
    }
    return std::nullopt;
}

}  // namespace tapsplit
