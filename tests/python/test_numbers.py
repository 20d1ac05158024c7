"""value and format: the converter's reading of one piece and its text of one
value, checked on the cases of the number syntax and against the built
tapsplit itself on random texts."""

import math
import struct

import numpy as np
import pytest

import tapsplit


def bits(x: float) -> str:
    return struct.pack(">d", x).hex().upper()


VALUES = [
    ("\v\f 1", 1.0), ("0x1A", 0.0), ("1,5", 1.0), ("1 000", 1.0), ("1.5abc", 1.5), ("1.5 2.5", 1.5),
    (".5", 0.5), ("5.", 5.0), ("+.5e+3", 500.0), ("-.5E-3", -0.0005), ("\t-2.5e-3\n", -0.0025),
    ("1e", 1.0), ("1e+", 1.0), ("1ex", 1.0), ("1d5", 1.0), ("1..5", 1.0), ("1.5.3", 1.5), ("1e+0005", 1e5),
    ("0e999", 0.0), ("1e999", math.inf), ("-1e999", -math.inf), ("1e-400", 0.0),
    ("1.7976931348623158e308", 1.7976931348623157e308), ("1.7976931348623159e308", math.inf),
    ("2.4703282292062328e-324", 5e-324), ("2.4703282292062327e-324", 0.0),
    ("9007199254740993.00000000000000001", 9007199254740992.0),
    ("1." + "0" * 62 + "e-5", 1.0), ("1" + "0" * 69, 1e63), ("0" * 37 + "1", 1.0),
    (b"1.25", 1.25), ("1\x005", 1.0),
    # One line piece as tapsplit reads it: up to 255 characters, a line feed
    # included, a CR before it dropped; a Ctrl-Z ends the data.
    (" " * 254 + "5", 5.0), ("2.5" + " " * 251 + "\n", 2.5), ("1.5\r\n", 1.5), ("1.5\x1a\n2", 1.5),
    (b"1.5\x1a2", 1.5),
]


@pytest.mark.parametrize("text,expected", VALUES, ids=[repr(v[0])[:30] for v in VALUES])
def test_value_reads_a_piece_as_tapsplit_does(text, expected):
    assert bits(tapsplit.value(text)) == bits(expected) or (expected == 0 and tapsplit.value(text) == 0)


def test_value_keeps_the_converters_two_roundings():
    # One unit above the nearest double, as the converter reads them.
    assert bits(tapsplit.value("0.609022487516305")) == "3FE37D1CBA4D27B8"
    assert bits(tapsplit.value("1.3614581028572278e3")) == "409545D518EA57FE"


@pytest.mark.parametrize("text", ["", "   ", "\r", "abc", "-", "+", ".", "-.", "+.e5", "e5", "--1", "- 1",
                                  "inf", "nan", "-inf", "\x011", "\xe91", b"\x80"])
def test_value_refuses_a_piece_without_a_number(text):
    with pytest.raises(ValueError, match="Error: flt pnt number not found"):
        tapsplit.value(text)


# Texts tapsplit reads as more than one line piece: each would be a
# coefficient of its own, and the first of ' ' * 300 + '5' is blank.
MORE_THAN_ONE_PIECE = [" " * 300 + "5", " " * 255 + "5", "1" * 256, "1\n2", "1.5\n\n", "\n1.5", b"1\r\n2"]


@pytest.mark.parametrize("text", MORE_THAN_ONE_PIECE, ids=[repr(t)[:20] for t in MORE_THAN_ONE_PIECE])
def test_value_refuses_a_text_of_more_than_one_piece(text):
    with pytest.raises(ValueError, match="holds more than one line piece"):
        tapsplit.value(text)


@pytest.mark.parametrize("text,error", [(1.5, TypeError), (None, TypeError), (["1"], TypeError),
                                        ("\udcff", UnicodeEncodeError), ("1\ud800", UnicodeEncodeError)])
def test_value_takes_only_text(text, error):
    with pytest.raises(error):
        tapsplit.value(text)


FORMATS = [
    (0.0, "0.000000000e+000"), (-0.0, "0.000000000e+000"), (1.0, "1.000000000e+000"),
    (-1.0, "-1.000000000e+000"), (0.5, "5.000000000e-001"), (0.1, "1.000000000e-001"),
    (-0.0123, "-1.230000000e-002"), (123.456, "1.234560000e+002"), (1e100, "1.000000000e+100"),
    (1e-100, "1.000000000e-100"), (9.9999999996, "1.000000000e+001"), (-99999.999996, "-1.000000000e+005"),
    (9.9999999995, "1.000000000e+001"), (9.99999999949, "9.999999999e+000"), (1234567890.5, "1.234567891e+009"),
    (1.7976931348623157e308, "1.797693135e+308"), (2.2250738585072014e-308, "2.225073859e-308"),
    (5e-324, "4.940656458e-324"), (1e-320, "9.999888672e-321"), (math.inf, "1.#INF00000e+000"),
    (-math.inf, "-1.#INF00000e+000"), (np.float32(0.5), "5.000000000e-001"), (3, "3.000000000e+000"),
]


@pytest.mark.parametrize("x,text", FORMATS, ids=[repr(f[0]) for f in FORMATS])
def test_format_writes_as_tapsplit_does(x, text):
    assert tapsplit.format(x) == text


def test_format_refuses_a_nan():
    with pytest.raises(ValueError, match="NaN"):
        tapsplit.format(math.nan)


def test_value_and_format_agree_with_the_built_tapsplit(convert):
    rng = np.random.default_rng(21)
    texts = []
    for _ in range(2000):
        digits = "".join(rng.choice(list("0123456789"), int(rng.integers(1, 25))))
        point = int(rng.integers(0, len(digits) + 1))
        # Exponents that keep every pair sum within the range.
        exponent = int(rng.integers(-345, 280))
        texts.append(f"{rng.choice(['', '-', '+', ' '])}{digits[:point]}.{digits[point:]}e{exponent}")
    status, written, _ = convert("".join(t + "\n" for t in texts).encode())
    assert status == 0
    lines = written.decode().split(" \r\n")
    even, odd = lines[: len(texts) // 2], lines[len(texts) // 2: len(texts)]
    for k, text in enumerate(texts):
        line = even[k // 2] if k % 2 == 0 else odd[k // 2]
        assert tapsplit.format(tapsplit.value(text)) == line, text


def hard_doubles():
    """The doubles whose texts lie nearest the edges of their rounding: each
    power of two and its neighbours, each power of ten and its neighbours,
    subnormals, and random values over the whole range."""
    values = []
    for k in range(-1074, 1024):
        for j in (1, 2, -1):
            x = math.ldexp(1.0 + j * 2.0**-52, k)
            if 0 < x < math.inf:
                values.append(x)
    for k in range(-323, 309):
        p = float(f"1e{k}")
        values += [p, math.nextafter(p, math.inf), math.nextafter(p, 0.0)]
    rng = np.random.default_rng(31)
    values += (rng.integers(1, 2**52, 20000).astype(float) * 2.0**-1074).tolist()
    values += (rng.uniform(1, 10, 40000) * 10.0 ** rng.integers(-307, 308, 40000)).tolist()
    return values


def test_both_export_texts_read_back_as_the_double_they_came_from():
    # Why the Python route ('%.18e') and the Octave route ('%.17g') give the
    # same radix-2 bytes: a 17-significant-digit round-trip text lies at most
    # about 0.45 units in the last place from its double, and a 19-digit text
    # cut to the 18 digits tapsplit reads within about 0.05, so the few 64-bit
    # roundings of its reading cannot cross a midpoint.
    for x in hard_doubles():
        for text in ("%.18e" % x, "%.17g" % x):
            assert tapsplit.value(text) == x, text
