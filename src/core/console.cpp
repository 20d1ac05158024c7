/*
 * Writes text to a stdio stream through one helper that turns line feeds into CR LF. The show
 * functions flush once, after their last part, while put_native leaves that to its caller.
 */
#include "core/console.hpp"

#include <cstring>

namespace tapsplit {
namespace {

void put_with_crlf(std::FILE* stream, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        // Each stretch between line feeds goes out whole. Texts must come with bare line feeds: a
        // CR LF would leave as CR CR LF.
        std::fwrite(text.data() + start, 1, i - start, stream);
        std::fwrite("\r\n", 1, 2, stream);
        start = i + 1;
    }
    std::fwrite(text.data() + start, 1, text.size() - start, stream);
}

}  // namespace

void show(std::FILE* stream, std::string_view text) {
    put_with_crlf(stream, text);
    std::fflush(stream);
}

void show(std::FILE* stream, std::string_view prefix, const char* name, std::string_view suffix) {
    put_with_crlf(stream, prefix);
    put_with_crlf(stream, std::string_view(name, std::strlen(name)));
    put_with_crlf(stream, suffix);
    std::fflush(stream);
}

void show_native(std::FILE* stream, std::string_view text) {
    put_native(stream, text);
    std::fflush(stream);
}

void put_native(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
    put_with_crlf(stream, text);
#else
    std::fwrite(text.data(), 1, text.size(), stream);
#endif
}

}  // namespace tapsplit
