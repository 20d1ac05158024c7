#!/usr/bin/env python3
"""Prints the table of src/numtext/wide_powers_of_ten.cpp: for every e from
-325 to 333, 10^e cut (not rounded) to a 128-bit significand T with its top bit
set, 10^e = (T + f) * 2^(floor(e * log2 10) - 127) with 0 <= f < 1, as
{high 64 bits, low 64 bits}."""
from fractions import Fraction

SMALLEST = -325
LARGEST = 333


def binary_exponent(e):
    # floor(e * log2 10) - 127, the same formula the code uses.
    return ((e * 217706) >> 16) - 127


def cut_significand(e):
    scaled = Fraction(10) ** e / Fraction(2) ** binary_exponent(e)
    t = scaled.numerator // scaled.denominator
    assert 1 << 127 <= t < 1 << 128, e
    return t


def main():
    for e in range(SMALLEST, LARGEST + 1):
        t = cut_significand(e)
        print(f"    {{0x{t >> 64:016X}, 0x{t & ((1 << 64) - 1):016X}}},  // 1e{e}")


if __name__ == "__main__":
    main()
