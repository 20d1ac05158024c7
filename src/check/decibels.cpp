#include "check/decibels.hpp"

#include <cmath>
#include <limits>

namespace tapsplit::check {
namespace {

// ln 2 cut so that its high part times any binary exponent is exact.
constexpr double ln2_high = 6.93147180369123816490e-01;
constexpr double ln2_low = 1.90821492927058770002e-10;
constexpr double half_root2 = 0.70710678118654752440;
constexpr double decibels_per_neper = 8.6858896380650365530;  // 20 / ln 10

// ln f for f in [sqrt(1/2), sqrt(2)): 2 atanh(s) with s = (f - 1) / (f + 1),
// |s| < 0.1716, whose series is below 2^-56 of the sum after twelve terms.
double log_near_one(double f) {
    const double s = (f - 1) / (f + 1);
    const double square = s * s;
    double sum = 0;
    for (int j = 11; j >= 1; --j) sum = (sum + 1.0 / (2 * j + 1)) * square;
    return 2 * s + 2 * s * sum;
}

}  // namespace

double decibels(double ratio) {
    if (ratio == 0) return -std::numeric_limits<double>::infinity();
    int exponent = 0;
    double f = std::frexp(ratio, &exponent);
    if (f < half_root2) {
        f *= 2;
        --exponent;
    }
    const double e = exponent;
    return decibels_per_neper * (e * ln2_high + (e * ln2_low + log_near_one(f)));
}

}  // namespace tapsplit::check
