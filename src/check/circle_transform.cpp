#include "check/circle_transform.hpp"

#include <cstdint>
#include <utility>

#include "check/unit_circle.hpp"

namespace tapsplit::check {
namespace {

DoubleDouble times_power_of_two(const DoubleDouble& a, double power) { return {a.hi * power, a.lo * power}; }
double times_power_of_two(double a, double power) { return a * power; }

// A point of the circle in the transform's own form: the double-double
// number, or its leading double.
template <typename Number>
Number from_part(const DoubleDouble& part);
template <>
DoubleDouble from_part<DoubleDouble>(const DoubleDouble& part) {
    return part;
}
template <>
double from_part<double>(const DoubleDouble& part) {
    return part.hi;
}

template <typename Number>
Complex<Number> operator+(const Complex<Number>& a, const Complex<Number>& b) {
    return {a.re + b.re, a.im + b.im};
}
template <typename Number>
Complex<Number> operator-(const Complex<Number>& a, const Complex<Number>& b) {
    return {a.re - b.re, a.im - b.im};
}
template <typename Number>
Complex<Number> operator*(const Complex<Number>& a, const Complex<Number>& b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
template <typename Number>
Complex<Number> conjugate(const Complex<Number>& a) {
    return {a.re, -a.im};
}
template <typename Number>
Complex<Number> times_power_of_two(const Complex<Number>& a, double power) {
    return {times_power_of_two(a.re, power), times_power_of_two(a.im, power)};
}

// e^(-2 pi i j / M), j = 0 ... M - 1.
template <typename Number>
std::vector<Complex<Number>> circle(std::size_t m) {
    std::vector<Complex<Number>> values(m);
    const TakePoint keep = [](void* context, std::size_t j, const DoubleDouble& re, const DoubleDouble& im) {
        static_cast<Complex<Number>*>(context)[j] = {from_part<Number>(re), from_part<Number>(im)};
    };
    each_circle_point(m, keep, values.data());
    return values;
}

bool is_power_of_two(std::size_t n) { return (n & (n - 1)) == 0; }

// The transform of size L, a power of two, in place: X[k] = sum of x[j]
// times `twiddles`[(j k) mod L] (the circle of L points, or every s-th point
// of a larger one: `stride`).
template <typename Number>
void power_of_two_transform(std::vector<Complex<Number>>& x, const std::vector<Complex<Number>>& twiddles,
                            std::size_t stride) {
    const std::size_t size = x.size();
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; (j & bit) != 0; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t half = 1; half < size; half *= 2) {
        const std::size_t step = stride * (size / (2 * half));
        for (std::size_t start = 0; start < size; start += 2 * half) {
            for (std::size_t j = 0; j < half; ++j) {
                const Complex<Number> turned = x[start + half + j] * twiddles[j * step];
                x[start + half + j] = x[start + j] - turned;
                x[start + j] = x[start + j] + turned;
            }
        }
    }
}

// The transform of size n, any n >= 1: X[k] = sum of z[j] e^(-2 pi i j k / n),
// for many z of that size. `circle_2n` holds the 2 n points of the circle.
template <typename Number>
class AnySizeTransform {
public:
    AnySizeTransform(std::size_t n, const std::vector<Complex<Number>>& circle_2n)
        : n_(n), circle_2n_(circle_2n) {
        if (is_power_of_two(n)) return;
        // j k = (j^2 + k^2 - (k - j)^2) / 2: with the chirp c[j] = e^(-pi i j^2 / n),
        // X[k] = c[k] times the convolution of z[j] c[j] with conj c[j]. The
        // chirp's angle is taken as j^2 modulo 2 n, in whole numbers.
        chirp_.resize(n);
        for (std::size_t j = 0; j < n; ++j) {
            const std::uint64_t square =
                static_cast<std::uint64_t>(j) * j % (2 * static_cast<std::uint64_t>(n));
            chirp_[j] = circle_2n[static_cast<std::size_t>(square)];
        }
        std::size_t size = 1;
        while (size < 2 * n - 1) size *= 2;
        twiddles_ = circle<Number>(size);
        kernel_.resize(size);
        kernel_[0] = conjugate(chirp_[0]);
        for (std::size_t j = 1; j < n; ++j) kernel_[j] = kernel_[size - j] = conjugate(chirp_[j]);
        power_of_two_transform(kernel_, twiddles_, 1);
    }

    std::vector<Complex<Number>> operator()(std::vector<Complex<Number>> z) const {
        if (chirp_.empty()) {
            power_of_two_transform(z, circle_2n_, 2);
            return z;
        }
        const std::size_t size = kernel_.size();
        std::vector<Complex<Number>> a(size);
        for (std::size_t j = 0; j < n_; ++j) a[j] = z[j] * chirp_[j];
        power_of_two_transform(a, twiddles_, 1);
        // The inverse transform as the conjugate of the transform of the
        // conjugate; 1 / size is a power of two, exact.
        for (std::size_t j = 0; j < size; ++j) a[j] = conjugate(a[j] * kernel_[j]);
        power_of_two_transform(a, twiddles_, 1);
        const double inverse_size = 1.0 / static_cast<double>(size);
        for (std::size_t k = 0; k < n_; ++k)
            z[k] = chirp_[k] * times_power_of_two(conjugate(a[k]), inverse_size);
        return z;
    }

private:
    std::size_t n_;
    const std::vector<Complex<Number>>& circle_2n_;
    std::vector<Complex<Number>> chirp_;
    std::vector<Complex<Number>> twiddles_;
    std::vector<Complex<Number>> kernel_;  // the transform of the conjugate chirp, both ways
};

template <typename Number>
std::vector<std::vector<Complex<Number>>> real_transforms(const std::vector<std::vector<Number>>& inputs) {
    std::vector<std::vector<Complex<Number>>> outputs;
    if (inputs.empty()) return outputs;
    const std::size_t m = inputs.front().size();
    const std::size_t n = m / 2;
    const std::vector<Complex<Number>> points = circle<Number>(m);
    const AnySizeTransform<Number> transform(n, points);
    for (const std::vector<Number>& folded : inputs) {
        std::vector<Complex<Number>> z(n);
        for (std::size_t j = 0; j < n; ++j) z[j] = {folded[2 * j], folded[2 * j + 1]};
        const std::vector<Complex<Number>> transformed = transform(std::move(z));
        // With Z the transform of the even taps + i the odd taps, and Z[n] = Z[0]:
        // the even taps give (Z[k] + conj Z[n - k]) / 2, the odd ones
        // (Z[k] - conj Z[n - k]) / 2i, turned by e^(-2 pi i k / M).
        std::vector<Complex<Number>> values(n + 1);
        for (std::size_t k = 1; k < n; ++k) {
            const Complex<Number>& here = transformed[k];
            const Complex<Number> there = conjugate(transformed[n - k]);
            const Complex<Number> even = times_power_of_two(here + there, 0.5);
            const Complex<Number> odd_times_i = times_power_of_two(here - there, 0.5);
            const Complex<Number> odd{odd_times_i.im, -odd_times_i.re};
            values[k] = even + odd * points[k];
        }
        // At 0 and at half the sample rate every factor is 1 or -1: the plain
        // sums, so that a true zero there (1 + z^-1) stays one.
        Number sum{};
        Number alternating{};
        for (std::size_t j = 0; j < m; j += 2) {
            sum = sum + folded[j] + folded[j + 1];
            alternating = alternating + folded[j] - folded[j + 1];
        }
        values[0] = {sum, Number{}};
        values[n] = {alternating, Number{}};
        outputs.push_back(std::move(values));
    }
    return outputs;
}

}  // namespace

std::vector<std::vector<Complex<DoubleDouble>>> circle_transforms(
    const std::vector<std::vector<DoubleDouble>>& folded) {
    return real_transforms(folded);
}

std::vector<std::vector<Complex<double>>> circle_transforms(const std::vector<std::vector<double>>& folded) {
    return real_transforms(folded);
}

}  // namespace tapsplit::check
