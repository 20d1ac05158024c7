// The points e^(-2 pi i m / M) of the unit circle, m = 0 ... M - 1, each to
// about 100 bits: the factors by which a filter's taps are weighed at
// M / 2 + 1 frequencies from 0 to half the sample rate. Tap n at frequency
// k takes the point (k n) mod M, found with whole numbers, so that no large
// angle is ever rounded; and the points are computed with double-double
// arithmetic alone, so that every machine gets the same bits.
#pragma once

#include <cstddef>
#include <vector>

#include "check/double_double.hpp"

namespace tapsplit::check {

// One point, its parts cut as the products of a response need them.
struct CirclePoint {
    SplitDouble re;
    double re_low = 0;  // what the double re.value leaves of the cosine
    SplitDouble im;
    double im_low = 0;
};

// cos x and sin x for 0 <= x <= pi/4, to about 106 bits.
struct CosineSine {
    DoubleDouble cosine;
    DoubleDouble sine;
};
CosineSine cosine_sine(const DoubleDouble& x);

// The M points for a whole number M >= 1.
std::vector<CirclePoint> unit_circle(std::size_t m);

// The same M points, each handed to `take` as it is found, j = 0 ... M - 1,
// its real and imaginary parts unsplit: for a caller that keeps them in a
// form of its own, without the room of all M CirclePoints.
using TakePoint = void (*)(void* context, std::size_t j, const DoubleDouble& re, const DoubleDouble& im);
void each_circle_point(std::size_t m, TakePoint take, void* context);

}  // namespace tapsplit::check
