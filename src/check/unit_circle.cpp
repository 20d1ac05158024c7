#include "check/unit_circle.hpp"

namespace tapsplit::check {
namespace {

// pi/4 to about 106 bits: 0x1.921fb54442d18p-1 + 0x1.1a62633145c07p-55.
constexpr DoubleDouble quarter_pi{0.78539816339744828, 3.061616997868383e-17};

// For x <= pi/4 the terms after the fifteenth of each series (x^29 / 29!
// and x^28 / 28!) are all below 2^-110 of the result.
constexpr int series_terms = 15;

// The fraction r / m of pi/4.
DoubleDouble eighth_turn_part(std::size_t r, std::size_t m) {
    const DoubleDouble fraction = DoubleDouble{static_cast<double>(r), 0} / static_cast<double>(m);
    return quarter_pi * fraction;
}

CirclePoint point(const DoubleDouble& cosine, const DoubleDouble& sine) {
    // e^(-i angle): the imaginary part is minus the sine.
    return {split(cosine.hi), cosine.lo, split(-sine.hi), -sine.lo};
}

}  // namespace

CosineSine cosine_sine(const DoubleDouble& x) {
    const DoubleDouble square = x * x;
    // Both Taylor series, each term from the one before it; the smallest
    // terms are added first.
    DoubleDouble sine_terms[series_terms];
    DoubleDouble cosine_terms[series_terms];
    sine_terms[0] = x;
    cosine_terms[0] = {1, 0};
    for (int k = 1; k < series_terms; ++k) {
        const auto odd = static_cast<double>(2 * k);
        sine_terms[k] = -(sine_terms[k - 1] * square) / (odd * (odd + 1));
        cosine_terms[k] = -(cosine_terms[k - 1] * square) / ((odd - 1) * odd);
    }
    CosineSine result;
    for (int k = series_terms - 1; k >= 0; --k) {
        result.sine = result.sine + sine_terms[k];
        result.cosine = result.cosine + cosine_terms[k];
    }
    return result;
}

std::vector<CirclePoint> unit_circle(std::size_t m) {
    std::vector<CirclePoint> points;
    points.reserve(m);
    for (std::size_t j = 0; j < m; ++j) {
        // The angle 2 pi j / m is (eighth + r / m) eighths of the turn; in an
        // odd eighth it is measured back from the eighth's end, so that the
        // series always sees an angle of at most pi/4.
        const std::size_t eighths = 8 * j;
        const std::size_t eighth = eighths / m;
        const std::size_t r = eighths - eighth * m;
        const bool odd = eighth % 2 == 1;
        const CosineSine cs = cosine_sine(eighth_turn_part(odd ? m - r : r, m));
        const DoubleDouble c = cs.cosine;
        const DoubleDouble s = cs.sine;
        switch (eighth) {
            case 0:
                points.push_back(point(c, s));
                break;
            case 1:
                points.push_back(point(s, c));
                break;
            case 2:
                points.push_back(point(-s, c));
                break;
            case 3:
                points.push_back(point(-c, s));
                break;
            case 4:
                points.push_back(point(-c, -s));
                break;
            case 5:
                points.push_back(point(-s, -c));
                break;
            case 6:
                points.push_back(point(s, -c));
                break;
            default:
                points.push_back(point(c, -s));
                break;
        }
    }
    return points;
}

}  // namespace tapsplit::check
