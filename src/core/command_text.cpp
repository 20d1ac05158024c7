/*
 * Splits the text in one forward pass: each turn of the outer loop makes one word, and the inner
 * loop copies its characters until a blank outside quotes or the end of the text.
 */
#include "core/command_text.hpp"

namespace tapsplit {
namespace {

bool ends_text(char c) { return c == '\0' || c == '\r'; }
bool separates(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::size_t split_command_text(const char* text, char* storage, const char** words, std::size_t max_words) {
    const char* p = text;
    char* out = storage;
    std::size_t count = 0;
    while (count < max_words) {
        while (separates(*p)) ++p;
        if (ends_text(*p)) break;

        // The word is counted before its characters are looked at, so a pair of quotes with
        // nothing between them makes an empty word.
        words[count++] = out;
        bool quoted = false;
        while (!ends_text(*p) && (quoted || !separates(*p))) {
            if (*p == '\\') {
                std::size_t run = 0;
                while (p[run] == '\\') ++run;
                // The character after the run decides its meaning: three backslashes and a quote
                // store one backslash and a quote.
                if (p[run] == '"') {
                    for (std::size_t i = 0; i < run / 2; ++i) *out++ = '\\';
                    if (run % 2 == 1) {
                        *out++ = '"';
                        p += run + 1;
                    } else {
                        p += run;  // the quote itself toggles quoting below
                    }
                } else {
                    for (std::size_t i = 0; i < run; ++i) *out++ = '\\';
                    p += run;
                }
            } else if (*p == '"') {
                quoted = !quoted;
                ++p;
            } else {
                *out++ = *p++;
            }
        }
        *out++ = '\0';
    }
    return count;
}

}  // namespace tapsplit
