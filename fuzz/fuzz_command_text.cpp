// Splitting a command text: any bytes as the text (a zero-terminated copy of
// exactly their size). The split never reads past the text's end nor writes
// past the storage the header asks for (the address sanitizer sees both),
// never makes more words than the text has characters, and gives the words
// that a plain restatement of the splitting rules gives, also when the word
// count is capped as the entry does it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/command_text.hpp"
#include "fuzz_check.hpp"

namespace {

bool ends_text(char c) { return c == '\0' || c == '\r'; }
bool separates(char c) { return c == ' ' || c == '\t'; }

// The rules one character at a time, as a user reads them.
std::vector<std::string> reference_words(const char* text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    for (;;) {
        while (separates(text[i])) ++i;
        if (ends_text(text[i])) return words;
        std::string word;
        bool quoted = false;
        while (!ends_text(text[i]) && !(separates(text[i]) && !quoted)) {
            std::size_t backslashes = 0;
            while (text[i + backslashes] == '\\') ++backslashes;
            if (backslashes > 0 && text[i + backslashes] != '"') {
                word.append(backslashes, '\\');
                i += backslashes;
                continue;
            }
            if (backslashes == 0 && text[i] != '"') {
                word += text[i++];
                continue;
            }
            // n backslashes (perhaps none) and a double quote.
            word.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1)
                word += '"';
            else
                quoted = !quoted;
            i += backslashes + 1;
        }
        words.push_back(word);
    }
}

std::vector<std::string> split(const char* text, std::size_t characters, std::size_t max_words) {
    // Exactly the storage the header asks for, so that one byte more is a fault.
    const std::unique_ptr<char[]> storage(new char[characters + 1]);
    std::vector<const char*> pointers(max_words + 1, nullptr);
    const std::size_t count = tapsplit::split_command_text(text, storage.get(), pointers.data(), max_words);
    FUZZ_CHECK(count <= max_words);
    FUZZ_CHECK(count <= characters);
    std::vector<std::string> result;
    const char* next_free = storage.get();
    for (std::size_t i = 0; i < count; ++i) {
        const char* word = pointers[i];
        FUZZ_CHECK(word >= next_free && word < storage.get() + characters + 1);
        const std::size_t room = static_cast<std::size_t>(storage.get() + characters + 1 - word);
        const void* end = std::memchr(word, '\0', room);
        FUZZ_CHECK(end != nullptr);
        next_free = static_cast<const char*>(end) + 1;
        result.emplace_back(word);
    }
    FUZZ_CHECK(pointers[count] == nullptr);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';
    const std::size_t characters = std::strcspn(text.get(), "\r");

    const std::vector<std::string> expected = reference_words(text.get());
    const std::vector<std::string> all = split(text.get(), characters, characters + 1);
    FUZZ_CHECK(all == expected);

    // The entry asks for three words: the first three, and the rest unsplit.
    const std::vector<std::string> capped = split(text.get(), characters, 3);
    const auto first = static_cast<std::ptrdiff_t>(expected.size() < 3 ? expected.size() : 3);
    FUZZ_CHECK(capped == std::vector<std::string>(expected.begin(), expected.begin() + first));
    return 0;
}
