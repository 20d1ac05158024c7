// The magnitude response of a direct-form FIR filter, and of the two-way
// parallel structure rebuilt from a radix-2 file's three sections, at evenly
// spaced frequencies from 0 to half the sample rate: H(f) = sum of h[n]
// e^(-2 pi i f n) by a fast transform (circle_transform.hpp), every step
// carried to about 106 bits, so that even a stopband far below the peak keeps
// its digits, and every step the same on every machine.
#pragma once

#include <cstddef>
#include <vector>

namespace tapsplit::check {

// The frequency of point k of `points` (k = 0 ... points - 1), as a fraction
// of the sample rate: k / (2 (points - 1)), from 0 to 0.5.
double grid_frequency(std::size_t k, std::size_t points);

// What the rebuilt structure adds to the source's response, as two filters
// of the source's length: when the third section holds exactly the sums of
// the first two, the structure's even and odd output samples both follow
// the direct form; otherwise each follows a response of its own. The taps
// are those responses minus the source's.
struct RebuiltDifference {
    std::vector<double> even_outputs;
    std::vector<double> odd_outputs;
};

struct Responses {
    // 20 log10 |H| relative to the largest |H| on the grid; minus infinity
    // where H is 0.
    std::vector<double> source_db;
    // With a rebuilt structure: the response at the frequency of a tone put
    // in (the mean of its even and odd outputs' responses), relative to the
    // source's peak; and the larger of the two outputs' distances from the
    // source's response, relative to the same peak.
    std::vector<double> rebuilt_db;
    std::vector<double> difference_db;
};

// `taps` finite and not all zero; `difference` null, or with the taps'
// length and finite. `points` >= 2.
Responses compute_responses(const std::vector<double>& taps, const RebuiltDifference* difference,
                            std::size_t points);

// The largest of the `difference_db` that compute_responses() gives, from
// transforms in double instead: the largest values of both responses carry
// about 15 digits that way, far more than the tenth of a dB it is shown to,
// at a small part of the cost. The same arguments as compute_responses().
double largest_difference_db(const std::vector<double>& taps, const RebuiltDifference& difference,
                             std::size_t points);

}  // namespace tapsplit::check
