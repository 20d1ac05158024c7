// tapsplit-check --fix never changes a digit that takes part in a value: on
// every fixture it repairs, the value tapsplit reads from each line of FIXED
// is the value of that number as written in the source, under the 18-digit
// rule. The source's numbers are found here on their own, by a plain reading
// of the export, not by the repair's code.
#include <gtest/gtest.h>

#include <tapsplit/numtext.hpp>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "check/check_runner.hpp"

namespace tapsplit::testing {
namespace {

// The source's characters: a UTF-8 mark left out, UTF-16 read two bytes a character.
std::string decoded(const std::string& bytes) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return bytes.substr(3);
    const bool little = bytes.rfind("\xFF\xFE", 0) == 0;
    const bool big = bytes.rfind("\xFE\xFF", 0) == 0;
    if (!little && !big) return bytes;
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) text += little ? bytes[i] : bytes[i + 1];
    return text;
}

// The value of a number under the 18-digit rule: its first 18 significant
// digits, wherever its point and however long it is, as 0.DDD...e(N).
double value_of(std::string number, bool decimal_commas) {
    for (char& c : number) {
        if (c == ',' && decimal_commas) c = '.';
        if (c == 'd' || c == 'D') c = 'e';
    }
    const bool negative = number[0] == '-';
    std::size_t i = negative || number[0] == '+' ? 1 : 0;
    std::string digits;
    long long before_point = 0;
    bool point = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            point = true;
        } else {
            digits += number[i];
            if (!point) ++before_point;
        }
    }
    const long long exponent = i < number.size() ? std::stoll(number.substr(i + 1)) : 0;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    const std::string significant = digits.substr(first, 18);
    const long long shift = exponent + before_point - static_cast<long long>(first);
    const std::string text =
        std::string(negative ? "-" : "") + "0." + significant + "e" + std::to_string(shift);
    double value = 0;
    EXPECT_TRUE(coefficient_value_within(text.data(), text.size(), value)) << text;
    return value;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The numbers written on a line, in order: a sign, digits with one decimal
// mark among or before them, and an exponent with digits (e, E, d or D).
std::vector<std::string> numbers_on(const std::string& line, bool decimal_commas) {
    const char mark = decimal_commas ? ',' : '.';
    std::vector<std::string> found;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t start = i;
        std::size_t p = i;
        if (line[p] == '+' || line[p] == '-') ++p;
        const std::size_t digits = p;
        while (p < line.size() && is_digit(line[p])) ++p;
        bool any = p > digits;
        if (p < line.size() && line[p] == mark && (any || (p + 1 < line.size() && is_digit(line[p + 1])))) {
            ++p;
            while (p < line.size() && is_digit(line[p])) ++p;
            any = true;
        }
        if (!any) {
            i = start + 1;
            continue;
        }
        if (p < line.size() && (line[p] == 'e' || line[p] == 'E' || line[p] == 'd' || line[p] == 'D')) {
            std::size_t e = p + 1;
            if (e < line.size() && (line[e] == '+' || line[e] == '-')) ++e;
            if (e < line.size() && is_digit(line[e])) {
                while (e < line.size() && is_digit(line[e])) ++e;
                p = e;
            }
        }
        found.push_back(line.substr(start, p - start));
        i = p;
    }
    return found;
}

std::uint64_t bits_of(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return value == 0 ? 0 : bits;
}

// What a fixture needs said about it; every other one is one column of
// numbers with points, whatever else it holds.
struct Export {
    std::string fixture;
    unsigned column = 0;  // --column, where the export is a table
    bool decimal_commas = false;
    bool repairable = true;
};

Export export_of(const std::string& name) {
    if (name == "two_columns.txt") return {name, 2};
    // The checker's own response table: a header and four columns, the second the source's.
    if (name == "lowpass64_33_points.tsv") return {name, 2};
    if (name == "comma_decimal.txt") return {name, 0, true};
    // A pair sum beyond the double range: no repair makes tapsplit convert it.
    if (name == "overflow_pair.txt") return {name, 0, false, false};
    return {name};
}

TEST(CheckFixValues, EveryNumberOfFixedHasTheSourcesValue) {
    std::vector<Export> exports;
    for (const auto& entry : std::filesystem::directory_iterator(TAPSPLIT_CHECK_FIXTURES))
        exports.push_back(export_of(entry.path().filename().string()));
    ASSERT_GE(exports.size(), 14U);
    for (const Export& e : exports) {
        SCOPED_TRACE(e.fixture);
        ScratchFolder folder;
        const std::string source = fixture(e.fixture);
        write_file(folder / "in.txt", source);
        std::vector<std::string> arguments = {"--fix", "fixed.txt"};
        if (e.column != 0) arguments.insert(arguments.end(), {"--column", std::to_string(e.column)});
        arguments.push_back("in.txt");
        const ProcessResult result = run_check(arguments, folder.path());
        if (!e.repairable) {
            EXPECT_EQ(result.status, 2);
            EXPECT_FALSE(std::filesystem::exists(folder / "fixed.txt"));
            continue;
        }
        ASSERT_TRUE(result.status == 0 || result.status == 1) << result.out << result.err;

        // The source's numbers, line by line, comment lines left aside.
        std::vector<double> expected;
        const std::string text = decoded(source);
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find_first_of("\r\n", at);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(at, end - at);
            at = end + 1;
            const std::size_t visible = line.find_first_not_of(" \t");
            if (visible == std::string::npos || line[visible] == '#' || line[visible] == '%') continue;
            const std::vector<std::string> found = numbers_on(line, e.decimal_commas);
            if (e.column != 0) {
                if (found.size() >= e.column)
                    expected.push_back(value_of(found[e.column - 1], e.decimal_commas));
            } else {
                for (const std::string& token : found) expected.push_back(value_of(token, e.decimal_commas));
            }
        }
        if (expected.size() % 2 != 0) expected.push_back(0);

        std::vector<double> written;
        const std::string fixed = read_file(folder / "fixed.txt");
        at = 0;
        while (at < fixed.size()) {
            const std::size_t end = fixed.find('\n', at);
            ASSERT_NE(end, std::string::npos);
            double value = 0;
            ASSERT_TRUE(coefficient_value_within(fixed.data() + at, end - at, value));
            written.push_back(value);
            at = end + 1;
        }
        ASSERT_EQ(written.size(), expected.size());
        for (std::size_t k = 0; k < written.size(); ++k)
            EXPECT_EQ(bits_of(written[k]), bits_of(expected[k])) << "line " << k + 1;
    }
}

}  // namespace
}  // namespace tapsplit::testing
