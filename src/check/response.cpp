#include "check/response.hpp"

#include <cmath>

#include "check/decibels.hpp"
#include "check/double_double.hpp"
#include "check/unit_circle.hpp"

namespace tapsplit::check {
namespace {

struct ComplexDD {
    DoubleDouble re;
    DoubleDouble im;
};

// A tap as the sums need it: its high part cut for exact products.
struct PreparedTap {
    SplitDouble high;
    double low = 0;
};

// The filter's taps times 2^scale (exact), folded onto the M points of the
// circle: tap n and tap n + M meet the same point at every frequency of the
// grid, so they are added first (to about 106 bits) and weighed once.
std::vector<PreparedTap> fold(const std::vector<double>& taps, int scale, std::size_t m) {
    std::vector<DoubleDouble> folded(taps.size() < m ? taps.size() : m);
    for (std::size_t n = 0; n < taps.size(); ++n) {
        DoubleDouble& sum = folded[n % m];
        sum = sum + DoubleDouble{std::ldexp(taps[n], scale), 0};
    }
    std::vector<PreparedTap> prepared;
    prepared.reserve(folded.size());
    for (const DoubleDouble& tap : folded) prepared.push_back({split(tap.hi), tap.lo});
    return prepared;
}

// One running sum: the rounded sum, and the exact errors of every step
// gathered beside it.
struct Accumulator {
    double sum = 0;
    double errors = 0;

    void add(const SplitDouble& tap, double tap_low, const SplitDouble& factor, double factor_low) {
        const DoubleDouble product = two_product(tap, factor);
        const DoubleDouble step = two_sum(sum, product.hi);
        sum = step.hi;
        errors += step.lo + (product.lo + (tap.value * factor_low + tap_low * factor.value));
    }
    DoubleDouble value() const { return fast_two_sum(sum, errors); }
};

// H at grid point k: tap n weighed by circle point (k n) mod M.
ComplexDD evaluate(const std::vector<PreparedTap>& taps, const std::vector<CirclePoint>& circle,
                   std::size_t k) {
    const std::size_t m = circle.size();
    Accumulator re;
    Accumulator im;
    std::size_t index = 0;
    for (const PreparedTap& tap : taps) {
        const CirclePoint& w = circle[index];
        re.add(tap.high, tap.low, w.re, w.re_low);
        im.add(tap.high, tap.low, w.im, w.im_low);
        index += k;  // k < M, so one subtraction keeps it below M
        if (index >= m) index -= m;
    }
    return {re.value(), im.value()};
}

double magnitude(const ComplexDD& z) {
    double big = std::fabs(z.re.hi);
    double small = std::fabs(z.im.hi);
    if (big < small) {
        const double t = big;
        big = small;
        small = t;
    }
    if (big == 0) return 0;
    const double ratio = small / big;
    return big * std::sqrt(1 + ratio * ratio);
}

double largest_magnitude(const std::vector<double>& taps, double so_far) {
    for (const double tap : taps) so_far = std::fmax(so_far, std::fabs(tap));
    return so_far;
}

ComplexDD half_sum(const ComplexDD& a, const ComplexDD& b) {
    const DoubleDouble re = a.re + b.re;
    const DoubleDouble im = a.im + b.im;
    return {{re.hi / 2, re.lo / 2}, {im.hi / 2, im.lo / 2}};
}

}  // namespace

double grid_frequency(std::size_t k, std::size_t points) {
    return static_cast<double>(k) / static_cast<double>(2 * (points - 1));
}

Responses compute_responses(const std::vector<double>& taps, const RebuiltDifference* difference,
                            std::size_t points) {
    // Scaled by a power of two so that the largest tap is below 1: no sum can
    // overflow, no product of the cut halves loses a bit, and the ratios to
    // the peak stay as they were.
    double largest = largest_magnitude(taps, 0);
    if (difference != nullptr) {
        largest = largest_magnitude(difference->even_outputs, largest);
        largest = largest_magnitude(difference->odd_outputs, largest);
    }
    int exponent = 0;
    std::frexp(largest, &exponent);
    const int scale = -exponent;

    const std::size_t m = 2 * (points - 1);
    const std::vector<CirclePoint> circle = unit_circle(m);
    const std::vector<PreparedTap> source = fold(taps, scale, m);
    std::vector<ComplexDD> source_values(points);
    double peak = 0;
    for (std::size_t k = 0; k < points; ++k) {
        source_values[k] = evaluate(source, circle, k);
        peak = std::fmax(peak, magnitude(source_values[k]));
    }

    Responses responses;
    responses.source_db.resize(points);
    for (std::size_t k = 0; k < points; ++k)
        responses.source_db[k] = peak == 0 ? decibels(0) : decibels(magnitude(source_values[k]) / peak);
    if (difference == nullptr) return responses;

    const std::vector<PreparedTap> even = fold(difference->even_outputs, scale, m);
    const std::vector<PreparedTap> odd = fold(difference->odd_outputs, scale, m);
    responses.rebuilt_db.resize(points);
    responses.difference_db.resize(points);
    for (std::size_t k = 0; k < points; ++k) {
        const ComplexDD even_value = evaluate(even, circle, k);
        const ComplexDD odd_value = evaluate(odd, circle, k);
        const ComplexDD mean = half_sum(even_value, odd_value);
        const ComplexDD rebuilt{source_values[k].re + mean.re, source_values[k].im + mean.im};
        const double distance = std::fmax(magnitude(even_value), magnitude(odd_value));
        responses.rebuilt_db[k] = peak == 0 ? decibels(0) : decibels(magnitude(rebuilt) / peak);
        responses.difference_db[k] = peak == 0 ? decibels(0) : decibels(distance / peak);
    }
    return responses;
}

}  // namespace tapsplit::check
