#include "core/platform/entry.hpp"

namespace tapsplit::platform {

CommandWords::CommandWords(int argc, char** argv) : words_(argv, argv + argc) {}

}  // namespace tapsplit::platform
