// A number held as the unevaluated sum of two doubles, about 106 bits, built
// from the error-free transformations of double arithmetic: the sum and the
// product of two doubles, each with its rounding error recovered exactly.
// Only additions and multiplications of doubles are used, in a fixed order,
// and the build keeps the compiler from fusing them (no FMA), so that every
// machine gets the same bits.
#pragma once

namespace tapsplit::check {

struct DoubleDouble {
    double hi = 0;
    double lo = 0;  // |lo| is at most half a unit in the last place of hi
};

// a + b exactly, as the rounded sum and its error.
inline DoubleDouble two_sum(double a, double b) {
    const double sum = a + b;
    const double b_part = sum - a;
    return {sum, (a - (sum - b_part)) + (b - b_part)};
}

// a + b exactly when |a| >= |b| (or a is 0).
inline DoubleDouble fast_two_sum(double a, double b) {
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

// A double cut into two halves of 26 bits each, whose products are exact.
// Safe for magnitudes up to 2^995.
struct SplitDouble {
    double value = 0;
    double high = 0;
    double low = 0;
};

inline SplitDouble split(double a) {
    constexpr double splitter = 134217729.0;  // 2^27 + 1
    const double scaled = splitter * a;
    const double high = scaled - (scaled - a);
    return {a, high, a - high};
}

// a * b exactly, as the rounded product and its error (no underflow assumed).
inline DoubleDouble two_product(const SplitDouble& a, const SplitDouble& b) {
    const double product = a.value * b.value;
    const double error = ((a.high * b.high - product) + a.high * b.low + a.low * b.high) + a.low * b.low;
    return {product, error};
}

inline DoubleDouble operator+(const DoubleDouble& a, const DoubleDouble& b) {
    const DoubleDouble sum = two_sum(a.hi, b.hi);
    const DoubleDouble low = two_sum(a.lo, b.lo);
    const DoubleDouble first = fast_two_sum(sum.hi, sum.lo + low.hi);
    return fast_two_sum(first.hi, first.lo + low.lo);
}

inline DoubleDouble operator-(const DoubleDouble& a) { return {-a.hi, -a.lo}; }

inline DoubleDouble operator-(const DoubleDouble& a, const DoubleDouble& b) { return a + -b; }

inline DoubleDouble operator*(const DoubleDouble& a, const DoubleDouble& b) {
    const DoubleDouble product = two_product(split(a.hi), split(b.hi));
    return fast_two_sum(product.hi, product.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a / b, to about 106 bits.
inline DoubleDouble operator/(const DoubleDouble& a, double b) {
    const double first = a.hi / b;
    const DoubleDouble back = two_product(split(first), split(b));
    const DoubleDouble rest = two_sum(a.hi, -back.hi);
    const double second = (rest.hi + (rest.lo - back.lo + a.lo)) / b;
    return fast_two_sum(first, second);
}

}  // namespace tapsplit::check
