#!/usr/bin/env python3
"""Prints the entries of the two factor tables in src/numtext/powers_of_ten.cpp:
10^j and 10^-j for j = 1..7, 8..56 step 8, 64..320 step 64, each rounded to the
nearest 64-bit significand (ties to even), as {significand, exponent, false}
with value = significand * 2^(exponent - 63)."""
from fractions import Fraction


def round_to_64_bits(x):
    exponent = x.numerator.bit_length() - x.denominator.bit_length()
    while Fraction(2) ** exponent > x:
        exponent -= 1
    while Fraction(2) ** (exponent + 1) <= x:
        exponent += 1
    scaled = x / Fraction(2) ** (exponent - 63)
    significand, rest = divmod(scaled.numerator, scaled.denominator)
    rest = Fraction(rest, scaled.denominator)
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and significand & 1):
        significand += 1
    if significand == 1 << 64:
        significand >>= 1
        exponent += 1
    return significand, exponent


def main():
    exponents = list(range(1, 8)) + list(range(8, 57, 8)) + list(range(64, 321, 64))
    for title, sign in (("powers_of_ten", 1), ("negative_powers_of_ten", -1)):
        print(f"// {title}")
        for j in exponents:
            significand, exponent = round_to_64_bits(Fraction(10) ** (sign * j))
            print(f"    {{0x{significand:016X}, {exponent}, false}},  // 1e{sign * j}")


if __name__ == "__main__":
    main()
