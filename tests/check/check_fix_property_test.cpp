// tapsplit-check --fix on seeded random designs written in each way the
// design tools export them (a row, a CSV row, a byte-order mark, UTF-16,
// comments, a header and a footer, brackets, decimal commas, D exponents, CR
// line ends, an odd length, two columns): the repaired copy checks clean, and
// --output converts it to exactly the bytes tapsplit writes from the same
// numbers one a line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "check/check_runner.hpp"

namespace tapsplit::testing {
namespace {

// TAPSPLIT_PROPERTY_FILES from the environment wins over the macro of the same name set at build
// time. std::atoi gives 0 for text that is not a number, and the test loop then writes no design
// at all.
int file_count() {
    if (const char* count = std::getenv("TAPSPLIT_PROPERTY_FILES")) return std::atoi(count);
    return TAPSPLIT_PROPERTY_FILES;
}

// The order matters twice: name_of() indexes its table by these values, and style_count is taken
// from the last enumerator. A new style goes before two_columns, with its name at the same
// position in the table.
enum class Style {
    row,
    csv_row,
    byte_order_mark,
    utf16,
    comments,
    header_and_footer,
    brackets,
    decimal_commas,
    d_exponents,
    cr_alone,
    odd_length,
    two_columns,
};
constexpr int style_count = static_cast<int>(Style::two_columns) + 1;

const char* name_of(Style style) {
    constexpr const char* names[] = {"row",         "CSV row",        "byte-order mark", "UTF-16",
                                     "comments",    "header, footer", "brackets",        "decimal commas",
                                     "D exponents", "CR alone",       "odd length",      "two columns"};
    return names[static_cast<int>(style)];
}

// A design in one export style, and the same numbers one a line as the
// converter reads them.
struct Export {
    // What goes into in.txt, the file to repair.
    std::string bytes;
    // Holds an even number of lines, because write() adds a closing 0 after an odd count.
    std::string plain;
    // Set where column 1 is a row index, so that the test asks for --column 2.
    bool second_column = false;
};

// One generator feeds the counts, the numbers and some layouts, so each design depends on every
// draw before it. An extra draw in one style changes all the designs that follow.
class Designs {
public:
    explicit Designs(std::uint64_t seed) : random_(seed) {}

    Export write(Style style) {
        // Even, from 2 to 240; odd_length makes it 3 to 241.
        int taps = 2 * pick(1, 120);
        if (style == Style::odd_length) ++taps;
        std::vector<std::string> numbers;
        numbers.reserve(static_cast<std::size_t>(taps));
        for (int i = 0; i < taps; ++i) numbers.push_back(number(style));
        Export out;
        out.second_column = style == Style::two_columns;
        for (const std::string& n : numbers) out.plain += as_read(n, style) + "\n";
        // The repair ends an odd design with a 0, so the reference needs the same: 3 numbers give
        // 4 lines.
        if (taps % 2 != 0) out.plain += "0\n";
        out.bytes = lay_out(numbers, style);
        return out;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // A coefficient at full precision, in the form its style writes.
    std::string number(Style style) {
        // The power of ten spreads the magnitudes from below 1 down past 1e-12, so that exponents
        // of different sizes turn up.
        const double value =
            std::uniform_real_distribution<double>(-1, 1)(random_) * std::pow(10.0, pick(-12, 0));
        char text[64];
        if (style == Style::d_exponents) {
            // A capital E in every number, which the loop below turns into D.
            std::snprintf(text, sizeof text, "%.16E", value);
        } else {
            // %.17g leaves out the exponent from 1e-4 upwards, while %.18e always writes one and
            // gives 19 significant digits, one more than the 18-digit rule takes.
            std::snprintf(text, sizeof text, pick(0, 1) == 0 ? "%.17g" : "%.18e", value);
        }
        std::string written = text;
        for (char& c : written) {
            if (style == Style::d_exponents && c == 'E') c = 'D';
            if (style == Style::decimal_commas && c == '.') c = ',';
        }
        return written;
    }

    // The number as the repaired copy must give it: a point, an E.
    static std::string as_read(std::string number, Style style) {
        // One character replaces another and no digit is touched, so both files carry the same
        // digits: -2,5e-03 becomes -2.5e-03 under decimal_commas. Other styles pass through
        // unchanged.
        for (char& c : number) {
            if (style == Style::d_exponents && c == 'D') c = 'E';
            if (style == Style::decimal_commas && c == ',') c = '.';
        }
        return number;
    }

    static std::string utf16le(const std::string& text) {
        std::string bytes = "\xFF\xFE";
        // Right for ASCII only, which is all that lay_out() passes: '1' becomes the bytes 31 00.
        for (const char c : text) {
            bytes += c;
            bytes += '\0';
        }
        return bytes;
    }

    std::string lay_out(const std::vector<std::string>& numbers, Style style) {
        std::string bytes;
        // Appends to bytes, so a mark or header has to be assigned before the call and a footer
        // added after it.
        const auto one_a_line = [&](const char* line_end) {
            for (const std::string& n : numbers) bytes += n + line_end;
        };
        switch (style) {
            case Style::row:
                for (const std::string& n : numbers) bytes += " " + n;
                bytes += "\n";
                break;
            case Style::csv_row:
                for (std::size_t i = 0; i < numbers.size(); ++i) {
                    // No comma after the last number, since that would leave an empty field at the
                    // end of the row.
                    if (i != 0) bytes += ",";
                    bytes += numbers[i];
                }
                bytes += "\r\n";
                break;
            case Style::byte_order_mark:
                bytes = "\xEF\xBB\xBF";
                one_a_line("\r\n");
                break;
            case Style::utf16:
                one_a_line("\r\n");
                // Comes last so that the line ends are widened along with the digits.
                bytes = utf16le(bytes);
                break;
            case Style::comments:
                bytes = "# Created by a design script\n# name: h\n";
                one_a_line("\n");
                bytes += "% end of the design\n";
                break;
            case Style::header_and_footer:
                // One line of text only: the repair refuses a file with two header lines.
                bytes = "coefficient\n";
                one_a_line("\n");
                bytes += "end\n\n";
                break;
            case Style::brackets:
                bytes.push_back('[');
                for (std::size_t i = 0; i < numbers.size(); ++i) {
                    // A new line starts at every fourth number, after the comma: six numbers a to
                    // f give "[a, b, c, d,", then " e, f]".
                    if (i != 0) bytes += i % 4 == 0 ? ",\n " : ", ";
                    bytes += numbers[i];
                }
                bytes += "]\n";
                break;
            case Style::decimal_commas:
                // Either one number a line or a single row. The row is split by semicolons because
                // the comma is already the decimal mark.
                if (pick(0, 1) == 0) {
                    one_a_line("\n");
                } else {
                    for (std::size_t i = 0; i < numbers.size(); ++i) {
                        if (i != 0) bytes += ";";
                        bytes += numbers[i];
                    }
                    bytes += "\n";
                }
                break;
            case Style::d_exponents:
                one_a_line("\n");
                break;
            case Style::cr_alone:
                one_a_line("\r");
                break;
            case Style::odd_length:
                one_a_line("\n");
                break;
            case Style::two_columns:
                for (std::size_t i = 0; i < numbers.size(); ++i)
                    bytes += std::to_string(i) + "\t" + numbers[i] + "\n";
                break;
        }
        return bytes;
    }

    std::mt19937_64 random_;
};

TEST(CheckFixProperty, EveryExportStyleRepairsToTheSameConversion) {
    Designs designs(20261224);
    const int count = file_count();
    for (int i = 0; i < count; ++i) {
        // Takes the styles in turn, so file 12 is a row again; a count below style_count leaves
        // the later styles untried.
        const auto style = static_cast<Style>(i % style_count);
        const Export design = designs.write(style);
        SCOPED_TRACE("file " + std::to_string(i) + ", " + name_of(style));
        ScratchFolder folder;
        write_file(folder / "in.txt", design.bytes);
        write_file(folder / "plain.txt", design.plain);
        // The reference conversion. It has to succeed first, or there would be nothing to compare
        // out.rad2 with.
        ASSERT_EQ(run_program({"plain.txt", "plain.rad2"}, folder.path()).status, 0);
        std::vector<std::string> arguments = {"--fix", "fixed.txt", "--output", "out.rad2"};
        if (design.second_column) arguments.insert(arguments.end(), {"--column", "2"});
        arguments.push_back("in.txt");
        const ProcessResult result = run_check(arguments, folder.path());
        // Status 1 would mean a warning that stays, such as the one for a row of 16 six-digit
        // numbers; the full precision of number() keeps clear of that.
        ASSERT_EQ(result.status, 0) << result.out << result.err;
        ASSERT_EQ(read_file(folder / "out.rad2"), read_file(folder / "plain.rad2"));
        // Looks at the characters alone: a mark, zero byte, blank, comma, bracket or D left in the
        // copy fails here. The values are covered by the byte comparison above. CR is allowed
        // because a source with CR LF keeps it.
        ASSERT_EQ(read_file(folder / "fixed.txt").find_first_not_of("0123456789.eE+-\r\n"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace tapsplit::testing
