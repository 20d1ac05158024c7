// Splitting one command text into argument words, for platforms that hand the
// program its command line as a single text instead of ready-made words.
#pragma once

#include <cstddef>

namespace tapsplit {

// Splits `text` into words. Each word is stored zero-terminated in `storage`,
// one after another, and words[i] points at word i. `storage` needs room for
// as many bytes as `text` has characters before its end, plus one: a word
// never holds more characters than it took from the text. At most `max_words`
// words are made; the rest of the text is not split. Returns the word count.
//
// Spaces and tabs outside quotes separate words; a double quote toggles
// quoting and is not stored; n backslashes before a double quote give n/2
// backslashes and, for odd n, a literal quote; other backslashes stand as they
// are. A carriage return or a zero byte ends the text, even inside quotes.
std::size_t split_command_text(const char* text, char* storage, const char** words, std::size_t max_words);

}  // namespace tapsplit
