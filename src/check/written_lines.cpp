#include "check/written_lines.hpp"

#include "check/radix2_values.hpp"

namespace tapsplit::check {

void WrittenLines::take(double written, const char* text, std::size_t length) {
    // Every text the writer writes is a number in its form.
    double in_file = 0;
    if (!exact_radix2_value(text, length, in_file)) radix2_value(text, length, in_file);
    in_file_.push_back(in_file);
    largest_.take(in_file, written, in_file_.size());
}

}  // namespace tapsplit::check
