// tapsplit-check against tapsplit itself on seeded random files: valid ones,
// mutated ones (a byte changed, inserted or deleted; a line doubled), and ones
// with a pair sum that tapsplit cannot hold, most of them behind something its
// counting pass refuses first. The checker's summary names tapsplit's own
// status and the first line of its message, and takes tapsplit's own output,
// or what it leaves after a pair sum stops it, as matching.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "check/check_runner.hpp"
#include "check/check_texts.hpp"

namespace tapsplit::testing {
namespace {

// Fewer files where every program start goes through an emulator.
int file_count() {
    if (const char* count = std::getenv("TAPSPLIT_PROPERTY_FILES")) return std::atoi(count);
    return TAPSPLIT_PROPERTY_FILES;
}

class RandomFiles {
public:
    explicit RandomFiles(std::uint64_t seed) : random_(seed) {}

    std::string valid() { return joined(valid_lines()); }

    std::string mutated() {
        std::string file = valid();
        const int mutations = pick(1, 3);
        for (int i = 0; i < mutations; ++i) mutate(file);
        return file;
    }

    // A pair whose sum tapsplit cannot hold, and most of the time something
    // that its counting pass refuses, after the pair or between its members,
    // so that the pair sum is never reached.
    std::string faulting() {
        std::vector<std::string> lines = valid_lines();
        const std::size_t pair =
            2 * static_cast<std::size_t>(pick(0, static_cast<int>(lines.size()) / 2 - 1));
        static const char* const faults[][2] = {
            {"1e308", "1e308"}, {"-1.5e308", "-0.9e308"}, {"1e999", "-1e999"}, {"-1e400", "  1E400"}};
        const auto& fault = faults[pick(0, 3)];
        lines[pair] = fault[0];
        lines[pair + 1] = fault[1];
        static const char* const refused[] = {"abc", "", "   ", "# taps", "x1", "\xef\xbb\xbf", ",5"};
        const std::string no_number = refused[pick(0, 6)];
        const auto after = [&] {
            return lines.begin() + pick(static_cast<int>(pair) + 2, static_cast<int>(lines.size()));
        };
        switch (pick(0, 5)) {
            case 0:  // tapsplit stops in the pair sum
                break;
            case 1:
                lines.insert(after(), no_number);
                break;
            case 2:
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pair) + 1, no_number);
                break;
            case 3:  // an odd count
                lines.insert(after(), number());
                break;
            case 4: {  // more than 32,766 pieces, an odd or an even count of them
                const std::size_t count = 32767 + static_cast<std::size_t>(pick(0, 1));
                lines.reserve(count);
                while (lines.size() < count) lines.push_back(number());
                break;
            }
            default:  // a second faulting pair after the first: the first stops tapsplit
                lines.insert(after(), {fault[1], fault[0]});
                break;
        }
        return joined(lines);
    }

private:
    std::vector<std::string> valid_lines() {
        const int taps = 2 * pick(1, 12);
        std::vector<std::string> lines(static_cast<std::size_t>(taps));
        for (std::string& line : lines) line = number();
        return lines;
    }

    std::string joined(const std::vector<std::string>& lines) {
        const bool crlf = pick(0, 1) == 1;
        std::string file;
        for (const std::string& line : lines) {
            file += line;
            file += crlf ? "\r\n" : "\n";
        }
        if (pick(0, 4) == 0) file.pop_back();  // the last line without its line end (or its CR)
        return file;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string number() {
        char text[64];
        const double mantissa = std::uniform_real_distribution<double>(-1, 1)(random_);
        const int exponent = pick(0, 9) == 0 ? pick(300, 400) * (pick(0, 1) == 0 ? 1 : -1) : pick(-6, 2);
        switch (pick(0, 4)) {
            case 0:
                std::snprintf(text, sizeof text, "%.18e", mantissa);
                break;
            case 1:
                std::snprintf(text, sizeof text, "%.17g", mantissa);
                break;
            case 2:
                std::snprintf(text, sizeof text, "  %+.6fe%d", mantissa, exponent);
                break;
            case 3:
                std::snprintf(text, sizeof text, "%de%d", pick(-99, 99), exponent);
                break;
            default:
                std::snprintf(text, sizeof text, "%.10g", mantissa * 1e3);
                break;
        }
        return text;
    }

    char some_byte() {
        static const char bytes[] = {'0',  '5',  '.',    'e', '-', '+', ' ',    '\n',
                                     '\r', '\0', '\x1a', ',', 'x', 'D', '\xef', 'a'};
        return bytes[pick(0, sizeof bytes - 1)];
    }

    void mutate(std::string& file) {
        if (file.empty()) {
            file += some_byte();
            return;
        }
        const auto at = static_cast<std::size_t>(pick(0, static_cast<int>(file.size()) - 1));
        switch (pick(0, 3)) {
            case 0:
                file[at] = some_byte();
                break;
            case 1:
                file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), some_byte());
                break;
            case 2:
                file.erase(at, 1);
                break;
            default: {
                const std::size_t start =
                    file.rfind('\n', at) == std::string::npos ? 0 : file.rfind('\n', at) + 1;
                const std::size_t end = file.find('\n', at);
                const std::string line =
                    file.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
                file.insert(start, line);
                break;
            }
        }
    }

    std::mt19937_64 random_;
};

// The summary line about `name`, without its line end. A quoted line can hold
// any text, but no diagnostic line starts with the name and ": summary: ";
// quoted bytes never hold a raw CR.
std::string summary(const std::string& out, const std::string& name) {
    std::string lines = "\n";
    for (const char c : out) {
        if (c != '\r') lines += c;
    }
    const std::size_t at = lines.find("\n" + name + ": summary: ");
    if (at == std::string::npos) return {};
    return lines.substr(at + 1, lines.find('\n', at + 1) - at - 1);
}

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// How the summary must name tapsplit's run: its status, and the first line of
// its message that is not empty.
std::string outcome_of(const ProcessResult& converted) {
    if (converted.status == 0) return ": " + check_texts::converts;
    return " (status " + std::to_string(converted.status) + "): " + first_line(converted.err);
}

TEST(CheckProperty, NamesTapsplitsOwnEndingAndTakesItsOutputAsMatching) {
    RandomFiles files(20261222);
    const int count = file_count();
    int converted_files = 0;
    for (int i = 0; i < count; ++i) {
        const std::string input = i % 3 == 0   ? files.valid()
                                  : i % 3 == 1 ? files.mutated()
                                               : files.faulting();
        SCOPED_TRACE("file " + std::to_string(i));
        ScratchFolder folder;
        write_file(folder / "in.txt", input);
        const ProcessResult converted = run_program({"in.txt", "out.rad2"}, folder.path());
        const int status = converted.status;
        const ProcessResult alone = run_check({"in.txt"}, folder.path());
        const std::string verdict = summary(alone.out, "in.txt");
        ASSERT_TRUE(ends_with(verdict, outcome_of(converted))) << verdict << "\ntapsplit: " << converted.err;
        ASSERT_EQ(alone.status == 0 || alone.status == 1, status == 0) << alone.out;
        if (status == 0) ++converted_files;
        // A refused source leaves no file to compare: any file given is not compared.
        const bool written = status == 0 || status == 129 || status == 132;
        if (!written) write_file(folder / "out.rad2", "");
        const ProcessResult compared = run_check({"in.txt", "out.rad2"}, folder.path());
        ASSERT_EQ(summary(compared.out, "in.txt"), verdict);
        const std::string radix2 = read_file(folder / "out.rad2");
        const auto lines = static_cast<std::uint64_t>(std::count(radix2.begin(), radix2.end(), '\n'));
        const std::string expected = status == 0 ? check_texts::matches("out.rad2", "in.txt", lines)
                                     : written
                                         ? check_texts::matches_what_is_left("out.rad2", "in.txt", lines)
                                         : check_texts::not_compared("out.rad2", "in.txt");
        ASSERT_EQ(summary(compared.out, "out.rad2") + "\n", expected) << compared.out;
        // tapsplit's own file realizes the source, or the source holds no
        // response to set it against (an infinity, only zeros).
        if (status == 0) {
            const std::string first = summary(compared.out, "out.rad2");
            const std::string realized =
                summary(compared.out.substr(compared.out.find(first) + 1), "out.rad2");
            ASSERT_TRUE(realized.rfind("out.rad2: summary: the radix-2 file realizes in.txt ", 0) == 0 ||
                        realized.rfind("out.rad2: summary: the response is not compared: in in.txt, ", 0) ==
                            0)
                << compared.out;
        }
        ASSERT_EQ(compared.status, status == 0 ? alone.status : 2);
    }
    // Both kinds of file took part.
    EXPECT_GT(converted_files, count / 4);
    EXPECT_LT(converted_files, count);
}

}  // namespace
}  // namespace tapsplit::testing
