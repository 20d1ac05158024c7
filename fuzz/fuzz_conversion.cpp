// The whole conversion: any bytes as a direct coefficient file, converted by
// the converter's own run function into a scratch destination. Whatever the
// input, the run ends with one of the converter's statuses and never crashes.
// The line pieces are found again here, independently, by the reading rules,
// and the fuzzer predicts the outcome from them: a rejected input ends with 1
// and creates no destination; an accepted one gives exactly the even taps, the
// odd taps and the pair sums, 3N/2 lines of the fixed form, or stops at the
// first pair sum that overflows or is invalid with 132 or 129.
//
// The converter writes its messages to the standard streams: run the target
// with -close_fd_mask=3 to keep them off the terminal.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <tapsplit/numtext.hpp>
#include "core/run.hpp"
#include "fuzz_check.hpp"
#include "fuzz_scratch.hpp"

namespace {

using tapsplit::fuzzing::Scratch;
using tapsplit::fuzzing::scratch;
using tapsplit::fuzzing::write_bytes;

constexpr unsigned char ctrl_z = 0x1A;
constexpr std::size_t piece_limit = 255;
constexpr std::size_t most_taps = 32766;

std::string read_bytes(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
    std::fclose(file);
    return bytes;
}

// The line pieces by the reading rules: the data ends at the first Ctrl-Z; CR
// directly before LF is dropped; a piece runs to its line feed or to 255
// characters; its text ends at its first zero byte.
std::vector<std::string> line_pieces(const std::uint8_t* data, std::size_t size) {
    std::string characters;
    for (std::size_t i = 0; i < size && data[i] != ctrl_z; ++i) {
        const bool before_lf = i + 1 < size && data[i + 1] == '\n';
        if (data[i] == '\r' && before_lf) continue;
        characters += static_cast<char>(data[i]);
    }
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < characters.size()) {
        std::size_t end = start;
        while (end < characters.size() && end - start < piece_limit) {
            if (characters[end++] == '\n') break;
        }
        const std::string piece = characters.substr(start, end - start);
        pieces.push_back(piece.substr(0, piece.find('\0')));
        start = end;
    }
    return pieces;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// A number begins after white space with an optional sign, then a digit or a
// point and a digit.
bool holds_number(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::strchr(" \t\n\v\f\r", text[i]) != nullptr) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i < text.size() && digit(text[i])) return true;
    return i + 1 < text.size() && text[i] == '.' && digit(text[i + 1]);
}

double piece_value(const std::string& text) {
    tapsplit::NumberBuffer number;
    FUZZ_CHECK(tapsplit::scan_coefficient(text.c_str(), number) == tapsplit::number_found);
    return tapsplit::coefficient_value(number);
}

void append_line(std::string& file, double value) {
    char text[tapsplit::max_coefficient_text];
    file.append(text, tapsplit::format_coefficient(value, text));
    file += " \r\n";
}

// Every written line: -d.ddddddddde±ddd, a space, CR LF (the point followed by
// the nine places, which an infinity fills with #INF and zeros).
void check_line_forms(const std::string& file, std::size_t expected_lines) {
    std::size_t lines = 0;
    std::size_t start = 0;
    while (start < file.size()) {
        const std::size_t end = file.find("\r\n", start);
        FUZZ_CHECK(end != std::string::npos);
        const std::string line = file.substr(start, end - start);
        const std::size_t s = line[0] == '-' ? 1 : 0;
        FUZZ_CHECK(line.size() == s + 17);
        FUZZ_CHECK(digit(line[s]) && line[s + 1] == '.');
        for (std::size_t i = s + 2; i < s + 11; ++i) {
            FUZZ_CHECK(digit(line[i]) || line[i] == '#' || (line[i] >= 'A' && line[i] <= 'Z'));
        }
        FUZZ_CHECK(line[s + 11] == 'e' && (line[s + 12] == '+' || line[s + 12] == '-'));
        FUZZ_CHECK(digit(line[s + 13]) && digit(line[s + 14]) && digit(line[s + 15]));
        FUZZ_CHECK(line[s + 16] == ' ');
        ++lines;
        start = end + 2;
    }
    FUZZ_CHECK(lines == expected_lines);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    tapsplit::fuzzing::make_scratch("tapsplit-fuzz", "out.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Scratch& files = scratch();
    write_bytes(files.source, data, size);
    std::remove(files.destination.c_str());
    const char* words[] = {"tapsplit", files.source.c_str(), files.destination.c_str()};
    const int status = tapsplit::run(3, words);
    FUZZ_CHECK(status == 0 || status == 1 || status == 129 || status == 132 || status == 255);

    const std::vector<std::string> pieces = line_pieces(data, size);
    bool accepted = pieces.size() % 2 == 0 && !pieces.empty() && pieces.size() <= most_taps;
    for (const std::string& piece : pieces) accepted = accepted && holds_number(piece);
    if (!accepted) {
        FUZZ_CHECK(status == 1);
        FUZZ_CHECK(access(files.destination.c_str(), F_OK) != 0);
        return 0;
    }

    std::string expected;
    for (std::size_t k = 0; k < pieces.size(); k += 2) append_line(expected, piece_value(pieces[k]));
    for (std::size_t k = 1; k < pieces.size(); k += 2) append_line(expected, piece_value(pieces[k]));
    int expected_status = 0;
    std::size_t expected_lines = pieces.size() / 2 * 3;
    for (std::size_t k = 0; k < pieces.size(); k += 2) {
        const tapsplit::PairSum sum = tapsplit::pair_sum(piece_value(pieces[k]), piece_value(pieces[k + 1]));
        if (sum.fault != tapsplit::SumFault::none) {
            expected_status = sum.fault == tapsplit::SumFault::overflow ? 132 : 129;
            expected_lines = pieces.size() + k / 2;
            break;
        }
        append_line(expected, sum.value);
    }
    FUZZ_CHECK(status == expected_status);
    const std::string written = read_bytes(files.destination);
    check_line_forms(written, expected_lines);
    FUZZ_CHECK(written == expected);
    return 0;
}
