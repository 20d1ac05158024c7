// The precision tally in-process, against a plain count of each number's
// digits one character at a time: the longest count and its line, and the
// verdict, after every number of seeded random sequences that mix the forms
// exports write (leading zeros, a point first or last, trailing zeros, an
// exponent, numbers exact in binary).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "check/precision.hpp"

namespace tapsplit::testing {
namespace {

// The significant digits of one number, from the first that is not 0 to the
// last, and whether the number is exact in binary.
struct Counted {
    int significant = 0;
    bool exact = true;
};

Counted count_by_hand(const std::string& number) {
    Counted counted;
    std::size_t i = number[0] == '-' || number[0] == '+' ? 1 : 0;
    unsigned long long digits = 0;
    long long places = 0;
    bool after_point = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            after_point = true;
            continue;
        }
        if (counted.significant != 0 || number[i] != '0') ++counted.significant;
        if (counted.significant != 0 && counted.significant < 10)
            digits = digits * 10 + static_cast<unsigned long long>(number[i] - '0');
        if (after_point) ++places;
    }
    long long exponent = i < number.size() ? std::stoll(number.substr(i + 1)) : 0;
    // Exact when 10^(exponent - places) times the digits has no factor 5 left over.
    for (long long power = exponent - places; power < 0 && digits != 0; ++power) {
        if (digits % 5 != 0) {
            counted.exact = false;
            break;
        }
        digits /= 5;
    }
    return counted;
}

class Numbers {
public:
    explicit Numbers(std::uint64_t seed) : random_(seed) {}

    // A number exact in binary, as typed by hand: n / 2^m, written with
    // its m decimals, trailing zeros, or its digits and an exponent.
    std::string exact() {
        const int places = pick(0, 5);
        const double value = pick(0, 999) / static_cast<double>(1 << places);
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", places, value);
        std::string written = text;
        const int form = pick(0, 2);
        if (form == 1) written += std::string(static_cast<std::size_t>(pick(1, 3)), '0');
        if (form == 2 && places != 0) {
            written.erase(written.find('.'), 1);
            written += "e-" + std::to_string(places);
        }
        return (pick(0, 3) == 0 ? "-" : "") + written;
    }

    std::string next() {
        std::string text;
        const int sign = pick(0, 3);
        if (sign == 1) text += '-';
        if (sign == 2) text += '+';
        const int whole = pick(0, 6);
        const int fraction = pick(0, 12);
        for (int i = 0; i < whole; ++i) text += digit();
        if (fraction != 0 || whole == 0 || pick(0, 3) == 0) text += '.';
        for (int i = 0; i < fraction; ++i) text += digit();
        if (whole == 0 && fraction == 0) text += '5';
        if (pick(0, 2) == 0) {
            text += pick(0, 1) == 0 ? 'e' : 'E';
            const int exponent_sign = pick(0, 2);
            if (exponent_sign == 1) text += '-';
            if (exponent_sign == 2) text += '+';
            text += std::to_string(pick(0, 30));
        }
        return text;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // Zeros often, and fives, which end many numbers exact in binary.
    char digit() {
        const int kind = pick(0, 4);
        if (kind == 0) return '0';
        if (kind == 1) return '5';
        return static_cast<char>('0' + pick(0, 9));
    }

    std::mt19937_64 random_;
};

TEST(PrecisionTally, CountsEveryNumbersDigitsAsAPlainCountDoes) {
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        Numbers numbers(seed);
        check::PrecisionTally tally;
        // The same numbers as the copy's check hands them over: each at the
        // start of a line buffer, its line feed after it, and the rest of the
        // buffer what longer lines left there.
        check::PrecisionTally in_buffer;
        char buffer[256];
        std::memset(buffer, '7', sizeof buffer);
        int longest = 0;
        std::uint64_t longest_line = 0;
        bool every_one_exact = true;
        std::uint64_t count = 0;
        // Short designs, so that the tally still counts when the last comes.
        const int length = 1 + static_cast<int>(seed % 40);
        for (int i = 0; i < length; ++i) {
            // Every other sequence is mostly exact in binary, as hand-typed designs are.
            const std::string number = seed % 2 == 0 && i % 23 != 22 ? numbers.exact() : numbers.next();
            const Counted counted = count_by_hand(number);
            ++count;
            tally.observe(number, count);
            number.copy(buffer, number.size());
            buffer[number.size()] = '\n';
            buffer[number.size() + 1] = '\0';
            in_buffer.observe({buffer, number.size()}, count);
            SCOPED_TRACE(number);
            // Alone, and after fifteen that are exact in binary and short.
            check::PrecisionTally alone;
            alone.observe(number, 1);
            ASSERT_EQ(alone.longest(), counted.significant);
            check::PrecisionTally after_exact;
            for (int k = 0; k < 15; ++k) after_exact.observe("0.5", 1);
            after_exact.observe(number, 16);
            ASSERT_EQ(after_exact.rounded(),
                      counted.significant < check::PrecisionTally::full_digits && !counted.exact);
            if (longest >= check::PrecisionTally::full_digits) continue;
            if (counted.significant > longest) {
                longest = counted.significant;
                longest_line = count;
            }
            if (counted.significant < check::PrecisionTally::full_digits && !counted.exact)
                every_one_exact = false;
            ASSERT_EQ(tally.longest(), longest);
            ASSERT_EQ(tally.longest_line(), longest_line);
            ASSERT_EQ(in_buffer.longest(), longest);
            ASSERT_EQ(in_buffer.longest_line(), longest_line);
            ASSERT_EQ(in_buffer.rounded(), tally.rounded());
            ASSERT_EQ(tally.rounded(), count >= check::PrecisionTally::fewest_taps &&
                                           longest < check::PrecisionTally::full_digits && !every_one_exact);
        }
    }
}

}  // namespace
}  // namespace tapsplit::testing
