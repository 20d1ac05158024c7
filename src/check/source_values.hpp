// The source's coefficients as the converter takes them: the value of each
// line piece that holds a number, by the converter's own value rule, in file
// order, as the check reads the pieces with the converter's own reading layer
// and finds their values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tapsplit::check {

class SourceValues {
public:
    // Keeps at most `limit` values, in room asked for once: grown step by
    // step, a file of many taps would be copied over and over.
    explicit SourceValues(std::size_t limit) : limit_(limit) { taps_.reserve(limit); }

    // Takes the value of the next piece that holds a number, from line `line`.
    void take(double value, std::uint64_t line);

    const std::vector<double>& taps() const { return taps_; }
    // More than the limit held a number: taps() stops there.
    bool too_many() const { return too_many_; }
    // The first line whose value is an infinity, or 0.
    std::uint64_t infinite_line() const { return infinite_line_; }

private:
    std::size_t limit_;
    std::vector<double> taps_;
    bool too_many_ = false;
    std::uint64_t infinite_line_ = 0;
};

}  // namespace tapsplit::check
