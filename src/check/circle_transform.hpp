// The response of a real filter at the M points k / M of the sample rate,
// k = 0 ... M / 2, M even, by a fast transform instead of M / 2 + 1 sums of
// every tap. At those frequencies tap n and tap n + M meet the same point of
// the circle, so the taps come folded onto M values; the M values are taken
// as M / 2 complex ones (even and odd taps), transformed, and the halves put
// together again. A size that is a power of two is transformed directly,
// any other as a convolution with a chirp (Bluestein's way) by transforms of
// a power-of-two size. Twiddles and chirp come from the project's own unit
// circle, and every operation is a plain addition or multiplication in a
// fixed order, so every machine gets the same bits.
#pragma once

#include <cstddef>
#include <vector>

#include "check/double_double.hpp"

namespace tapsplit::check {

template <typename Number>
struct Complex {
    Number re{};
    Number im{};
};

// The responses at k / M, k = 0 ... M / 2, of each of `folded` (M values
// each, the sums of the taps that share a place modulo M), for one even
// M >= 2, to about 106 bits: a stopband far below the peak keeps its digits.
std::vector<std::vector<Complex<DoubleDouble>>> circle_transforms(
    const std::vector<std::vector<DoubleDouble>>& folded);
// The same in double, to about 53 bits relative to each response's largest
// values: enough for how far a response's peak reaches.
std::vector<std::vector<Complex<double>>> circle_transforms(const std::vector<std::vector<double>>& folded);

}  // namespace tapsplit::check
