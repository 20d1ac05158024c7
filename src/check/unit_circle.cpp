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

// e^(-i angle): the imaginary part is minus the sine.
void give(TakePoint take, void* context, std::size_t j, const DoubleDouble& cosine,
          const DoubleDouble& sine) {
    take(context, j, cosine, -sine);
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
        const auto two_k = static_cast<double>(2 * k);
        sine_terms[k] = -(sine_terms[k - 1] * square) / (two_k * (two_k + 1));
        cosine_terms[k] = -(cosine_terms[k - 1] * square) / ((two_k - 1) * two_k);
    }
    CosineSine result;
    for (int k = series_terms - 1; k >= 0; --k) {
        result.sine = result.sine + sine_terms[k];
        result.cosine = result.cosine + cosine_terms[k];
    }
    return result;
}

void each_circle_point(std::size_t m, TakePoint take, void* context) {
    // Every angle 2 pi j / m is some eighths of the turn and a part r / m of
    // the next eighth, r a multiple of g = gcd(8, m); in an odd eighth it is
    // measured back from the eighth's end, so that the cosine and the sine
    // are only ever needed for the angles i g / m pi/4, i = 0 ... m / g, all
    // within pi/4. Those come from one rotation each by the first of them,
    // with the series taken afresh every few steps so that the roundings of
    // the rotations cannot add up.
    const std::size_t g = m % 8 == 0 ? 8 : m % 4 == 0 ? 4 : m % 2 == 0 ? 2 : 1;
    const std::size_t steps = m / g;
    constexpr std::size_t fresh_every = 32;
    const CosineSine step = cosine_sine(eighth_turn_part(g, m));
    std::vector<CosineSine> eighth_values(steps + 1);
    for (std::size_t i = 0; i <= steps; ++i) {
        if (i % fresh_every == 0) {
            eighth_values[i] = cosine_sine(eighth_turn_part(i * g, m));
            continue;
        }
        const CosineSine& last = eighth_values[i - 1];
        eighth_values[i] = {last.cosine * step.cosine - last.sine * step.sine,
                            last.sine * step.cosine + last.cosine * step.sine};
    }

    for (std::size_t j = 0; j < m; ++j) {
        const std::size_t eighths = 8 * j;
        const std::size_t eighth = eighths / m;
        const std::size_t r = eighths - eighth * m;
        const bool odd = eighth % 2 == 1;
        const CosineSine& cs = eighth_values[(odd ? m - r : r) / g];
        const DoubleDouble c = cs.cosine;
        const DoubleDouble s = cs.sine;
        switch (eighth) {
            case 0:
                give(take, context, j, c, s);
                break;
            case 1:
                give(take, context, j, s, c);
                break;
            case 2:
                give(take, context, j, -s, c);
                break;
            case 3:
                give(take, context, j, -c, s);
                break;
            case 4:
                give(take, context, j, -c, -s);
                break;
            case 5:
                give(take, context, j, -s, -c);
                break;
            case 6:
                give(take, context, j, s, -c);
                break;
            default:
                give(take, context, j, c, -s);
                break;
        }
    }
}

std::vector<CirclePoint> unit_circle(std::size_t m) {
    std::vector<CirclePoint> points(m);
    const TakePoint keep = [](void* context, std::size_t j, const DoubleDouble& re, const DoubleDouble& im) {
        static_cast<CirclePoint*>(context)[j] = {split(re.hi), re.lo, split(im.hi), im.lo};
    };
    each_circle_point(m, keep, points.data());
    return points;
}

}  // namespace tapsplit::check
