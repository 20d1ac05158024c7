// Placeholder until the exact conversion lands.
#include <cmath>

#include "numtext/numtext.hpp"

namespace tapsplit {
PairSum pair_sum(double first, double second) {
    if (std::isinf(first) && std::isinf(second) && first != second) return {0.0, SumFault::invalid};
    long double sum = static_cast<long double>(first) + second;
    double value = static_cast<double>(sum);
    if (std::isinf(value) && !std::isinf(first) && !std::isinf(second)) return {value, SumFault::overflow};
    return {value, SumFault::none};
}
}  // namespace tapsplit
