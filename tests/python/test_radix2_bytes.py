"""radix2_bytes and the two-step route it stands for, np.savetxt(f, h) and
then tapsplit on that file, compared byte for byte: on random designs over
the whole range of magnitudes, on the array forms the module takes, and on
every refusal."""

import io
import math

import numpy as np
import pytest

import tapsplit


def savetxt_bytes(h) -> bytes:
    out = io.BytesIO()
    np.savetxt(out, h)
    return out.getvalue()


def design(rng, taps: int, magnitudes: tuple) -> np.ndarray:
    """Random taps with decimal exponents drawn from `magnitudes`, both signs,
    and a few zeros."""
    low, high = magnitudes
    h = rng.uniform(1, 10, taps) * 10.0 ** rng.integers(low, high + 1, taps)
    h *= rng.choice([-1.0, 1.0], taps)
    h[rng.random(taps) < 0.05] = 0.0
    return h


MAGNITUDES = [(-3, 0), (-20, 5), (-300, -290), (290, 300), (-307, 307), (-320, -310)]


@pytest.mark.parametrize("magnitudes", MAGNITUDES, ids=lambda m: f"1e{m[0]}..1e{m[1]}")
def test_random_designs_give_the_bytes_of_savetxt_then_tapsplit(magnitudes, convert):
    rng = np.random.default_rng(abs(hash(magnitudes)) % 2**32)
    for round_ in range(60):
        h = design(rng, 2 * int(rng.integers(1, 40)), magnitudes)
        # Sums of pairs near the top of the range may overflow; both routes must agree on that too.
        status, written, _ = convert(savetxt_bytes(h))
        if status == 0:
            assert tapsplit.radix2_bytes(h) == written, f"round {round_}: {h!r}"
        else:
            assert status == 132
            with pytest.raises(ValueError, match="overflows the double range"):
                tapsplit.radix2_bytes(h)


def test_the_shipped_example_converts_to_the_shipped_result(examples):
    h = np.loadtxt(examples / "lowpass64.txt")
    assert tapsplit.radix2_bytes(h) == (examples / "lowpass64.rad2").read_bytes()
    assert tapsplit.radix2_bytes([0.5, -0.25, 0.001, 2]) == (examples / "four_taps.rad2").read_bytes()


# Doubles whose exact value ends in a 5 just past the 19 digits '%.18e' keeps:
# the text rounds the tie to even, as numpy's does.
TIES = [2.0**-28, 3 * 2.0**-28, 5 * 2.0**-28, 2.0**-29 * 7, 1 + 2.0**-52, 2.0**62 + 2.0**10, 2.0**66]


@pytest.mark.parametrize("kind", ["ties", "random", "subnormal", "extremes"])
def test_export_text_is_numpys_own(kind):
    rng = np.random.default_rng(7)
    if kind == "ties":
        h = np.array(TIES + [-t for t in TIES])
    elif kind == "random":
        h = rng.uniform(-1, 1, 2000) * 10.0 ** rng.integers(-308, 308, 2000)
    elif kind == "subnormal":
        h = rng.integers(1, 2**52, 500).astype(np.float64) * 2.0**-1074
    else:
        h = np.array([0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1.0, 0.1])
    assert tapsplit._savetxt_text(h) == savetxt_bytes(h)


def test_export_text_of_float32_is_numpys_own():
    rng = np.random.default_rng(8)
    h = (rng.uniform(-1, 1, 1000) * 10.0 ** rng.integers(-40, 38, 1000)).astype(np.float32)
    assert tapsplit._savetxt_text(h) == savetxt_bytes(h)


ARRAY_FORMS = {
    "float32": lambda h: h.astype(np.float32),
    "every other element": lambda h: np.repeat(h, 2)[::2],
    "reversed": lambda h: h[::-1].copy()[::-1],
    "column of a matrix": lambda h: np.asfortranarray(np.stack([h, -h], axis=1))[:, 0],
    "big-endian": lambda h: h.astype(">f8"),
    "list": lambda h: h.tolist(),
    "tuple": lambda h: tuple(h.tolist()),
    "long double": lambda h: h.astype(np.longdouble),
    "float16": lambda h: h.astype(np.float16),
}


@pytest.mark.parametrize("form", ARRAY_FORMS, ids=list(ARRAY_FORMS))
def test_every_array_form_gives_what_savetxt_of_it_gives(form, convert):
    rng = np.random.default_rng(11)
    h = rng.uniform(-1, 1, 64)
    given = ARRAY_FORMS[form](h)
    status, written, _ = convert(savetxt_bytes(np.asarray(given)))
    assert status == 0
    assert tapsplit.radix2_bytes(given) == written


def test_integer_and_boolean_arrays_go_through_their_doubles(convert):
    for given in (np.arange(-4, 4), np.array([True, False, True, True]), [1, 2, 3, 2**60]):
        status, written, _ = convert(savetxt_bytes(given))
        assert status == 0
        assert tapsplit.radix2_bytes(given) == written


def test_a_non_contiguous_view_is_read_where_it_lies():
    rng = np.random.default_rng(12)
    h = rng.uniform(-1, 1, 200)
    view = h[::2]
    assert not view.flags.c_contiguous
    assert tapsplit.radix2_bytes(view) == tapsplit.radix2_bytes(view.copy())
    assert tapsplit.radix2_bytes(h[::-2]) == tapsplit.radix2_bytes(h[::-2].copy())


@pytest.mark.parametrize("taps", [1, 63, 32765])
def test_pad_odd_appends_one_zero(taps, convert):
    h = np.random.default_rng(taps).uniform(-1, 1, taps)
    status, written, _ = convert(savetxt_bytes(np.append(h, 0.0)))
    assert status == 0
    assert tapsplit.radix2_bytes(h, pad_odd=True) == written
    # An even count is left as it is.
    assert tapsplit.radix2_bytes(np.append(h, 1.0), pad_odd=True) == tapsplit.radix2_bytes(np.append(h, 1.0))


def test_the_largest_count_converts_as_tapsplit_converts_it(convert):
    h = np.random.default_rng(5).uniform(-1, 1, 32766)
    status, written, _ = convert(savetxt_bytes(h))
    assert status == 0
    assert tapsplit.radix2_bytes(h) == written


# (name, taps, pad_odd, error, the text it must hold): each names the ending
# with the converter's own message, and the element or pair where one is to blame.
REFUSALS = [
    ("odd", [1.0, 2.0, 3.0], False, ValueError,
     '3 taps, an odd count, which tapsplit refuses: "Error: # of taps and filter coeff. must be even!" (status 1)'),
    ("one tap", [1.0], False, ValueError, "1 taps, an odd count"),
    ("empty", [], False, ValueError, 'no taps, which tapsplit refuses: "Error: input file is empty" (status 1)'),
    ("empty array padded", np.zeros(0), True, ValueError, "no taps"),
    ("too many", np.zeros(32768), False, ValueError,
     '32768 taps, more than the 32766 tapsplit takes: "Error: # of taps exceeds 32766!" (status 1)'),
    ("too many once padded", np.zeros(32767), True, ValueError, "32768 taps, more than the 32766"),
    ("odd beyond the counter", np.zeros(100001), False, ValueError, "100001 taps, an odd count"),
    ("even beyond the counter", np.zeros(100000), False, ValueError, "100000 taps, more than the 32766"),
    ("nan", [1.0, 2.0, math.nan, 4.0], False, ValueError,
     "h[2] is NaN: np.savetxt writes 'nan', which tapsplit refuses: "
     '"Error: flt pnt number not found: line=nan" (status 1)'),
    ("inf", [math.inf, 1.0], False, ValueError, "h[0] is inf: np.savetxt writes 'inf', which tapsplit refuses"),
    ("minus inf", [1.0, -math.inf], False, ValueError, "h[1] is -inf: np.savetxt writes '-inf'"),
    ("nan before odd", [1.0, math.nan, 3.0], False, ValueError, "h[1] is NaN"),
    ("overflow", [1.0, 2.0, 1e308, 1e308], False, ValueError,
     "the sum of pair 1, h[2] + h[3] = 1e+308 + 1e+308, overflows the double range; tapsplit stops there: "
     '"run-time error M6104: MATH - floating-point error: overflow" (status 132), and nothing is returned'),
    ("negative overflow", [-1.7976931348623157e308, -1e292], False, ValueError, "the sum of pair 0, h[0] + h[1]"),
    ("2-D row", np.zeros((1, 4)), False, ValueError, "h has shape (1, 4): a 1-D array is needed"),
    ("2-D column", np.zeros((4, 1)), False, ValueError, "h has shape (4, 1)"),
    ("0-D array", np.array(1.5), False, ValueError, "h is a 0-D array, a single number"),
    ("scalar", 1.5, False, TypeError, "h must be a sequence of real numbers (a 1-D numpy array, a list or a "
     "tuple), not float"),
    ("str", "12", False, TypeError, "not str"),
    ("bytes", b"12", False, TypeError, "not bytes"),
    ("None", None, False, TypeError, "not NoneType"),
    ("generator", (x for x in [1.0, 2.0]), False, TypeError, "not generator (pass list(h) for an iterator)"),
    ("complex", np.array([1 + 1j, 2]), False, TypeError, "complex"),
    ("complex list", [1j, 2.0], False, TypeError, "complex"),
    ("object", np.array([1.0, None], dtype=object), False, TypeError, "dtype('O')"),
    ("strings", ["1.0", "2.0"], False, TypeError, "dtype('<U3')"),
]


@pytest.mark.parametrize("name,taps,pad_odd,error,text", REFUSALS, ids=[r[0] for r in REFUSALS])
def test_refusals_raise_with_the_converters_ending(name, taps, pad_odd, error, text):
    with pytest.raises(error) as raised:
        tapsplit.radix2_bytes(taps, pad_odd=pad_odd)
    assert text in str(raised.value)


def test_refusals_match_what_tapsplit_says_of_the_savetxt_file(convert):
    for h, status, message in [
        ([1.0, 2.0, 3.0], 1, b"Error: # of taps and filter coeff. must be even!\r\n"),
        ([1.0, math.nan], 1, b"Error: flt pnt number not found:\r\n       line=nan\r\n\r\n"),
        ([1e308, 1e308], 132, b"\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n"),
    ]:
        got_status, _, stderr = convert(savetxt_bytes(np.array(h)))
        assert (got_status, stderr) == (status, message)
        with pytest.raises(ValueError, match=f"\\(status {status}\\)"):
            tapsplit.radix2_bytes(h)


def test_pad_odd_is_keyword_only():
    with pytest.raises(TypeError):
        tapsplit.radix2_bytes([1.0], True)
