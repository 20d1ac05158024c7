// The responses as a table for numpy, Octave or a spreadsheet: a header line
// that starts with '#', which numpy's loadtxt and Octave's load pass over,
// then one line per frequency, the columns separated by tabs, each number in
// the shortest text that reads back as the same double ("-inf" where the
// response is 0). Line ends are LF on every system, so that the file is the
// same bytes everywhere.
#pragma once

#include <cstdio>

#include "check/response.hpp"

namespace tapsplit::check {

void write_response_table(std::FILE* out, const Responses& responses);

}  // namespace tapsplit::check
