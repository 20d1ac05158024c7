/*
 * Rejects a source from its first bytes, by a failure mark that no later line clears.
 */
#include "check/decimal_comma_lines.hpp"

#include <cstring>

namespace tapsplit::check {

void DecimalCommaLines::first_piece(const char* bytes, std::size_t length) {
    // The search goes by length, so a zero byte does not end it.
    if (std::memchr(bytes, '.', length) != nullptr || std::memchr(bytes, ' ', length) != nullptr ||
        std::memchr(bytes, '\t', length) != nullptr)
        failed_ = true;
}

}  // namespace tapsplit::check
