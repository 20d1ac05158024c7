#include "check/response.hpp"

#include <cmath>

#include "check/circle_transform.hpp"
#include "check/decibels.hpp"
#include "check/double_double.hpp"

namespace tapsplit::check {
namespace {

using ComplexDD = Complex<DoubleDouble>;

// x times 2^scale. Where 2^scale is itself a normal double, one product gives
// the bits ldexp gives (the exact product, rounded once), at a fraction of
// its cost; elsewhere ldexp takes it.
double scaled(double x, int scale) {
    return scale >= -1022 && scale <= 1023 ? x * std::ldexp(1.0, scale) : std::ldexp(x, scale);
}

// The filter's taps times 2^scale (exact), folded onto the M points of the
// circle: tap n and tap n + M meet the same point at every frequency of the
// grid, so they are added first and weighed once.
std::vector<DoubleDouble> fold(const std::vector<double>& taps, int scale, std::size_t m) {
    std::vector<DoubleDouble> folded(m);
    std::size_t point = 0;
    for (const double tap : taps) {
        DoubleDouble& sum = folded[point];
        sum = sum + DoubleDouble{scaled(tap, scale), 0};
        if (++point == m) point = 0;
    }
    return folded;
}

double magnitude(double re, double im) {
    double big = std::fabs(re);
    double small = std::fabs(im);
    if (big < small) {
        const double t = big;
        big = small;
        small = t;
    }
    if (big == 0) return 0;
    const double ratio = small / big;
    return big * std::sqrt(1 + ratio * ratio);
}

double magnitude(const ComplexDD& z) { return magnitude(z.re.hi, z.im.hi); }
double magnitude(const Complex<double>& z) { return magnitude(z.re, z.im); }

// A run of M taps at a time onto the M points: each point still takes its
// taps in file order, and the run's steps depend on nothing but their own.
std::vector<double> fold_roughly(const std::vector<double>& taps, int scale, std::size_t m) {
    std::vector<double> folded(m);
    const bool by_product = scale >= -1022 && scale <= 1023;
    const double factor = by_product ? std::ldexp(1.0, scale) : 1.0;
    for (std::size_t start = 0; start < taps.size(); start += m) {
        const std::size_t count = taps.size() - start < m ? taps.size() - start : m;
        const double* const run = taps.data() + start;
        if (by_product) {
            for (std::size_t point = 0; point < count; ++point) folded[point] += run[point] * factor;
        } else {
            for (std::size_t point = 0; point < count; ++point)
                folded[point] += std::ldexp(run[point], scale);
        }
    }
    return folded;
}

// std::fmax for numbers that are never a NaN, as every tap, difference and
// magnitude here is: the same value, without the call that a NaN needs.
double larger_of(double a, double b) { return b > a ? b : a; }

double largest_magnitude(const std::vector<double>& taps, double so_far) {
    for (const double tap : taps) so_far = larger_of(so_far, std::fabs(tap));
    return so_far;
}

ComplexDD half_sum(const ComplexDD& a, const ComplexDD& b) {
    const DoubleDouble re = a.re + b.re;
    const DoubleDouble im = a.im + b.im;
    return {{re.hi / 2, re.lo / 2}, {im.hi / 2, im.lo / 2}};
}

// Scaled by a power of two so that the largest tap is below 1: no sum can
// overflow, no product of the cut halves loses a bit, and the ratios to the
// peak stay as they were.
int scale_of(const std::vector<double>& taps, const RebuiltDifference* difference) {
    double largest = largest_magnitude(taps, 0);
    if (difference != nullptr) {
        largest = largest_magnitude(difference->even_outputs, largest);
        largest = largest_magnitude(difference->odd_outputs, largest);
    }
    int exponent = 0;
    std::frexp(largest, &exponent);
    return -exponent;
}

}  // namespace

double grid_frequency(std::size_t k, std::size_t points) {
    return static_cast<double>(k) / static_cast<double>(2 * (points - 1));
}

Responses compute_responses(const std::vector<double>& taps, const RebuiltDifference* difference,
                            std::size_t points) {
    const int scale = scale_of(taps, difference);

    const std::size_t m = 2 * (points - 1);
    // The three transforms share their circle and chirp.
    std::vector<std::vector<DoubleDouble>> folded{fold(taps, scale, m)};
    if (difference != nullptr) {
        folded.push_back(fold(difference->even_outputs, scale, m));
        folded.push_back(fold(difference->odd_outputs, scale, m));
    }
    const std::vector<std::vector<ComplexDD>> values = circle_transforms(folded);
    const std::vector<ComplexDD>& source_values = values[0];
    double peak = 0;
    for (const ComplexDD& value : source_values) peak = std::fmax(peak, magnitude(value));

    Responses responses;
    responses.source_db.resize(points);
    for (std::size_t k = 0; k < points; ++k)
        responses.source_db[k] = peak == 0 ? decibels(0) : decibels(magnitude(source_values[k]) / peak);
    if (difference == nullptr) return responses;

    const std::vector<ComplexDD>& even = values[1];
    const std::vector<ComplexDD>& odd = values[2];
    responses.rebuilt_db.resize(points);
    responses.difference_db.resize(points);
    for (std::size_t k = 0; k < points; ++k) {
        const ComplexDD mean = half_sum(even[k], odd[k]);
        const ComplexDD rebuilt{source_values[k].re + mean.re, source_values[k].im + mean.im};
        const double distance = std::fmax(magnitude(even[k]), magnitude(odd[k]));
        responses.rebuilt_db[k] = peak == 0 ? decibels(0) : decibels(magnitude(rebuilt) / peak);
        responses.difference_db[k] = peak == 0 ? decibels(0) : decibels(distance / peak);
    }
    return responses;
}

double largest_difference_db(const std::vector<double>& taps, const RebuiltDifference& difference,
                             std::size_t points) {
    const int scale = scale_of(taps, &difference);
    const std::size_t m = 2 * (points - 1);
    const std::vector<std::vector<Complex<double>>> values =
        circle_transforms(std::vector<std::vector<double>>{fold_roughly(taps, scale, m),
                                                           fold_roughly(difference.even_outputs, scale, m),
                                                           fold_roughly(difference.odd_outputs, scale, m)});
    double peak = 0;
    double largest = 0;
    for (std::size_t k = 0; k < points; ++k) {
        peak = larger_of(peak, magnitude(values[0][k]));
        largest = larger_of(largest, larger_of(magnitude(values[1][k]), magnitude(values[2][k])));
    }
    return peak == 0 ? decibels(0) : decibels(largest / peak);
}

}  // namespace tapsplit::check
