#include "check/rebuilt_structure.hpp"

#include <cmath>
#include <cstddef>
#include <limits>

#include <tapsplit/numtext.hpp>
#include "check/double_double.hpp"

namespace tapsplit::check {
namespace {

// a - b - c to about 106 bits, rounded once: the three are nearly cancelling.
double difference_of(double a, double b, double c) {
    const DoubleDouble partial = two_sum(a, -b);
    const DoubleDouble whole = partial + DoubleDouble{-c, 0};
    return whole.hi;
}

// difference_of(a, b, 0), in one subtraction where it can be. With no
// overflow in sight, the double-double sum of a - b (as the rounded s and its
// exact error e) and -0 comes back as s + 0.0: two_sum(s, -0) is s with no
// error, e + 0 is e, and the rounded s + e is s, since s + e is a - b
// exactly; only a zero's sign is lost, -0 - +0 giving +0, as s + 0.0 does.
// Near the top of the range, where the error term could overflow into a NaN,
// the sum itself is taken.
double difference_of_two(double a, double b) {
    constexpr double far_from_overflow = 0x1p1000;
    if (!(std::fabs(a) < far_from_overflow && std::fabs(b) < far_from_overflow))
        return difference_of(a, b, 0);
    return (a - b) + 0.0;
}

// |a / L - b / L| with L = max(|a|, |b|). A finite number divided by its own
// magnitude is exactly 1 or -1, so the larger one's quotient needs no
// division: one gives the same bits as two (x - y is exactly -(y - x)). An
// infinite L keeps both quotients, whose NaN (infinity over infinity) no
// comparison takes.
double relative_difference(double a, double b) {
    if (a == b) return 0;
    const double magnitude_a = std::fabs(a);
    const double magnitude_b = std::fabs(b);
    const bool a_larger = magnitude_a >= magnitude_b;
    const double larger = a_larger ? magnitude_a : magnitude_b;
    if (larger > std::numeric_limits<double>::max()) return std::fabs(a / larger - b / larger);
    const double smaller_one = a_larger ? b : a;
    const double larger_sign = std::copysign(1.0, a_larger ? a : b);
    return std::fabs(larger_sign - smaller_one / larger);
}

}  // namespace

void CoefficientDifference::take(double in_file, double written, std::uint64_t line_number) {
    const double difference = relative_difference(in_file, written);
    if (difference > relative) *this = {difference, line_number};
}

RebuiltDifference rebuilt_difference(const std::vector<double>& source, const std::vector<double>& sections) {
    const std::size_t half = source.size() / 2;
    RebuiltDifference difference;
    difference.even_outputs.resize(source.size());
    difference.odd_outputs.resize(source.size());
    for (std::size_t i = 0; i < half; ++i) {
        const double h0 = sections[i];
        const double h1 = sections[half + i];
        const double h01 = sections[2 * half + i];
        const double even_tap = source[2 * i];
        const double odd_tap = source[2 * i + 1];
        // The even outputs: H0(z^2) + z^-1 H1(z^2).
        difference.even_outputs[2 * i] = difference_of_two(h0, even_tap);
        difference.even_outputs[2 * i + 1] = difference_of_two(h1, odd_tap);
        // The odd outputs: (H01 - H1)(z^2) + z^-1 (H01 - H0)(z^2).
        difference.odd_outputs[2 * i] = difference_of(h01, h1, even_tap);
        difference.odd_outputs[2 * i + 1] = difference_of(h01, h0, odd_tap);
    }
    return difference;
}

CoefficientDifference largest_coefficient_difference(const std::vector<double>& source,
                                                     const std::vector<double>& sections) {
    const std::size_t half = source.size() / 2;
    CoefficientDifference largest;
    for (std::size_t line = 0; line < sections.size(); ++line) {
        const std::size_t section = line / half;
        const std::size_t i = line % half;
        const double written = section == 0   ? source[2 * i]
                               : section == 1 ? source[2 * i + 1]
                                              : pair_sum(source[2 * i], source[2 * i + 1]).value;
        largest.take(sections[line], written, line + 1);
    }
    return largest;
}

}  // namespace tapsplit::check
