// What a repaired copy written by tapsplit-check --fix must hold, checked
// from the outside: each of its numbers is, character for character, a
// number of the source in the source's order, after only the repairs the
// notes list (a decimal comma as a point, a D exponent as E, a number longer
// than 64 characters as its first 18 significant digits), and at most one 0
// appended; or, where nothing needed repairing, the source's bytes. The
// source is decoded here on its own, not by the checker's code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.hpp"

namespace tapsplit::fuzzing {

inline bool notes_say(const std::string& out, const char* what) {
    return out.find(what) != std::string::npos;
}

// The source's characters as the notes say it was read: up to a Ctrl-Z, a
// UTF-8 byte-order mark left out, UTF-16 turned into one character a unit.
inline std::string decoded_source(const std::string& bytes, const std::string& notes) {
    std::string data = bytes.substr(0, bytes.find('\x1a'));
    std::size_t start = 0;
    if (notes_say(notes, "UTF-8 byte-order mark")) start = 3;
    const bool little = notes_say(notes, "UTF-16 (little-endian)");
    const bool big = notes_say(notes, "UTF-16 (big-endian)");
    if (!little && !big) return data.substr(start);
    if ((data.rfind("\xFF\xFE", 0) == 0 && little) || (data.rfind("\xFE\xFF", 0) == 0 && big)) start = 2;
    std::string text;
    for (std::size_t i = start; i + 1 < data.size(); i += 2) {
        const unsigned first = static_cast<unsigned char>(data[i]);
        const unsigned second = static_cast<unsigned char>(data[i + 1]);
        const unsigned unit = little ? first | second << 8U : first << 8U | second;
        text += unit < 0x80 ? static_cast<char>(unit) : '\x80';
    }
    return text;
}

inline bool is_number_character(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// The rewrite of a number longer than the converter stores: its first 18
// significant digits as d.ddddddddddddddddde+N, with the same value.
inline std::string first_18_digits(const std::string& number) {
    std::string digits;
    std::int64_t before_point = 0;
    std::int64_t leading_zeros = 0;
    bool point = false;
    std::size_t i = number[0] == '-' || number[0] == '+' ? 1 : 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.' && !point) {
            point = true;
            continue;
        }
        if (number[i] < '0' || number[i] > '9') return {};
        if (!point) ++before_point;
        if (digits.empty() && number[i] == '0') {
            ++leading_zeros;
        } else if (digits.size() < 18) {
            digits += number[i];
        }
    }
    if (digits.empty()) return "0";
    std::int64_t exponent = 0;
    bool negative_exponent = false;
    if (i < number.size()) {
        ++i;
        if (i < number.size() && (number[i] == '-' || number[i] == '+'))
            negative_exponent = number[i++] == '-';
        for (; i < number.size(); ++i) {
            // A run of number characters that is no number has no rewrite.
            if (number[i] < '0' || number[i] > '9') return {};
            exponent = std::min<std::int64_t>(exponent * 10 + (number[i] - '0'), 1'000'000'000'000'000);
        }
    }
    std::int64_t n = (negative_exponent ? -exponent : exponent) + before_point - leading_zeros - 1;
    n = std::max<std::int64_t>(-99999, std::min<std::int64_t>(99999, n));
    digits.resize(18, '0');
    return std::string(number[0] == '-' ? "-" : "") + digits[0] + "." + digits.substr(1) +
           (n < 0 ? "e-" : "e+") + std::to_string(n < 0 ? -n : n);
}

// Characters the converter would store of a number: all but a plus sign.
inline std::size_t stored_length(const std::string& number) {
    std::size_t count = 0;
    for (const char c : number) count += c != '+' ? 1 : 0;
    return count;
}

// Checks `fixed` (the copy's bytes) against `source` (the source's bytes)
// and the notes the repair gave.
inline void check_repaired_numbers(const std::string& source, const std::string& fixed,
                                   const std::string& notes) {
    if (notes_say(notes, "copied byte for byte")) {
        FUZZ_CHECK(fixed == source);
        return;
    }
    std::string text = decoded_source(source, notes);
    for (char& c : text) {
        if (c == ',' && notes_say(notes, "decimal comma")) c = '.';
        if ((c == 'd' || c == 'D') && notes_say(notes, "D exponent")) c = c == 'd' ? 'e' : 'E';
    }
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < fixed.size()) {
        std::size_t end = fixed.find('\n', at);
        FUZZ_CHECK(end != std::string::npos);  // every line of the copy ends
        std::string line = fixed.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    std::size_t from = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& number = lines[k];
        FUZZ_CHECK(!number.empty());
        if (k + 1 == lines.size() && number == "0" && notes_say(notes, "holding 0 appended")) continue;
        // The next number of the source that is written as this one is, or
        // that is rewritten as this one.
        bool found = false;
        for (std::size_t i = from; i < text.size() && !found; ++i) {
            if (!is_number_character(text[i]) || (i > 0 && is_number_character(text[i - 1]))) continue;
            std::size_t end = i;
            while (end < text.size() && is_number_character(text[end])) ++end;
            const std::string token = text.substr(i, end - i);
            if (token == number || (stored_length(token) > 64 && notes_say(notes, "rewritten") &&
                                    first_18_digits(token) == number)) {
                found = true;
                from = end;
            }
            i = end - 1;
        }
        FUZZ_CHECK(found);
    }
}

}  // namespace tapsplit::fuzzing
