// A magnitude ratio in decibels, 20 log10(ratio), computed from additions,
// multiplications and one division in a fixed order rather than with the
// system's logarithm, whose last bits differ from one C library to the next:
// the same ratio gives the same bits on every machine.
#pragma once

namespace tapsplit::check {

// For a finite ratio >= 0; minus infinity for 0. Within a few units in the
// last place.
double decibels(double ratio);

}  // namespace tapsplit::check
