// Placeholder until the exact conversion lands.
#include <cstdlib>

#include "numtext/numtext.hpp"

namespace tapsplit {
double coefficient_value(const NumberBuffer& number) { return std::strtod(number.text, nullptr); }
}  // namespace tapsplit
