"""write and read against the files themselves: write puts radix2_bytes into
the file in place and nothing at all when it refuses; read gives back exactly
the three sections of the files tapsplit writes, and names the line of a file
it did not write."""

import errno
import math
import os
import re
import stat
from pathlib import Path

import numpy as np
import pytest

import tapsplit

H = np.random.default_rng(3).uniform(-1, 1, 64)


def test_write_puts_the_bytes_of_radix2_bytes(tmp_path):
    for path in (tmp_path / "h.rad2", str(tmp_path / "s.rad2"), os.fsencode(tmp_path / "b.rad2")):
        tapsplit.write(path, H)
        assert open(path, "rb").read() == tapsplit.radix2_bytes(H)
    tapsplit.write(tmp_path / "odd.rad2", H[:63], pad_odd=True)
    assert (tmp_path / "odd.rad2").read_bytes() == tapsplit.radix2_bytes(H[:63], pad_odd=True)


def test_write_keeps_the_files_links_and_permissions(tmp_path):
    target = tmp_path / "h.rad2"
    target.write_bytes(b"old contents, longer than what comes" * 1000)
    os.chmod(target, 0o640)
    os.link(target, tmp_path / "link.rad2")
    tapsplit.write(target, H)
    assert (tmp_path / "link.rad2").read_bytes() == tapsplit.radix2_bytes(H)
    assert stat.S_IMODE(os.stat(target).st_mode) == 0o640
    assert os.stat(target).st_nlink == 2


@pytest.mark.parametrize("taps,error", [([1.0, 2.0, 3.0], ValueError), ([1e308, 1e308], ValueError),
                                        ([math.nan, 1.0], ValueError), (np.zeros((2, 2)), ValueError),
                                        ([1j, 1.0], TypeError)])
def test_a_refusal_writes_nothing(tmp_path, taps, error):
    existing = tmp_path / "kept.rad2"
    existing.write_bytes(b"as it was\n")
    with pytest.raises(error):
        tapsplit.write(existing, taps)
    assert existing.read_bytes() == b"as it was\n"
    with pytest.raises(error):
        tapsplit.write(tmp_path / "new.rad2", taps)
    assert not (tmp_path / "new.rad2").exists()


def test_write_raises_oserror_naming_the_file(tmp_path):
    with pytest.raises(FileNotFoundError) as raised:
        tapsplit.write(tmp_path / "no folder" / "h.rad2", H)
    assert raised.value.filename == tmp_path / "no folder" / "h.rad2"
    with pytest.raises(IsADirectoryError):
        tapsplit.write(tmp_path, H)
    with pytest.raises(ValueError, match="null byte"):
        tapsplit.write(str(tmp_path / "a\0b"), H)


@pytest.mark.skipif(not os.path.exists("/dev/full"), reason="no /dev/full on this system")
def test_write_to_a_full_disk_raises():
    with pytest.raises(OSError) as raised:
        tapsplit.write("/dev/full", H)
    assert raised.value.errno == errno.ENOSPC


def sections_by_float(radix2: bytes):
    """The sections read independently: each number's text through float()."""
    values = []
    for line in radix2.split(b"\r\n")[:-1]:
        text = line.decode().rstrip(" ")
        values.append(float(text.replace("1.#INF00000e+000", "inf")))
    third = len(values) // 3
    return values[:third], values[third:2 * third], values[2 * third:]


def assert_sections(got, expected):
    assert len(got) == 3
    for section, values in zip(got, expected):
        assert section.dtype == np.float64 and section.shape == (len(values),)
        assert section.tolist() == values


@pytest.mark.parametrize("name", ["lowpass64.rad2", "four_taps.rad2"])
def test_read_gives_the_sections_of_the_shipped_examples(examples, name):
    radix2 = (examples / name).read_bytes()
    assert_sections(tapsplit.read(examples / name), sections_by_float(radix2))


@pytest.mark.parametrize("source", [
    b"0.5\n-0.25\n1e999\n2\n-1e999\n3\n",
    b"1e999\n1e999\n-1e999\n-1e999\n1e999\n-5\n",
    b"1e-310\n1e-310\n4.9e-324\n0\n2.2250738585072014e-308\n-2.2250738585072009e-308\n",
    b"1.7976931348623157e308\n0\n-1.7976931348623157e308\n1e292\n",
])
def test_read_gives_the_sections_of_files_tapsplit_writes(source, convert, tmp_path):
    status, written, _ = convert(source)
    assert status == 0
    (tmp_path / "w.rad2").write_bytes(written)
    assert_sections(tapsplit.read(tmp_path / "w.rad2"), sections_by_float(written))


def test_read_is_write_inverted_to_ten_digits(tmp_path):
    h = np.random.default_rng(4).uniform(-1, 1, 128) * 10.0 ** np.random.default_rng(5).integers(-300, 300, 128)
    tapsplit.write(tmp_path / "h.rad2", h)
    h0, h1, h01 = tapsplit.read(tmp_path / "h.rad2")
    assert np.allclose(h0, h[0::2], rtol=1e-9, atol=0)
    assert np.allclose(h1, h[1::2], rtol=1e-9, atol=0)


def test_read_takes_lf_line_ends_and_a_last_line_without_one(examples, tmp_path):
    radix2 = (examples / "lowpass64.rad2").read_bytes()
    expected = sections_by_float(radix2)
    for name, variant in [("lf", radix2.replace(b"\r\n", b"\n")), ("no last line end", radix2[:-2]),
                          ("mixed", radix2.replace(b"\r\n", b"\n", 7))]:
        (tmp_path / "v.rad2").write_bytes(variant)
        assert_sections(tapsplit.read(tmp_path / "v.rad2"), expected)


# (name, bytes, line named or 0 for the whole file)
NOT_RADIX2 = [
    ("no space", b"5.000000000e-001\r\n1.000000000e+000 \r\n2.000000000e+000 \r\n", 1),
    ("two spaces", b"5.000000000e-001 \r\n1.000000000e+000  \r\n2.000000000e+000 \r\n", 2),
    ("a source file", b"0.5\n-0.25\n0.001\n", 1),
    ("nine digits", b"5.000000000e-001 \r\n1.00000000e+000 \r\n2.000000000e+000 \r\n", 2),
    ("two exponent digits", b"5.000000000e-01 \r\n1.000000000e+000 \r\n2.000000000e+000 \r\n", 1),
    ("plus sign", b"+5.000000000e-001 \r\n1.000000000e+000 \r\n2.000000000e+000 \r\n", 1),
    ("minus zero", b"-0.000000000e+000 \r\n1.000000000e+000 \r\n2.000000000e+000 \r\n", 1),
    ("leading zero digit", b"0.500000000e+000 \r\n1.000000000e+000 \r\n2.000000000e+000 \r\n", 1),
    ("capital E", b"5.000000000E-001 \r\n1.000000000e+000 \r\n2.000000000e+000 \r\n", 1),
    ("beyond the range", b"5.000000000e+309 \r\n1.000000000e+000 \r\n2.000000000e+000 \r\n", 1),
    ("below the range", b"5.000000000e-001 \r\n1.000000000e-325 \r\n2.000000000e+000 \r\n", 2),
    ("inf spelt out", b"inf \r\n1.000000000e+000 \r\n2.000000000e+000 \r\n", 1),
    ("lone CR", b"5.000000000e-001 \r1.000000000e+000 \r\n2.000000000e+000 \r\n", 1),
    ("blank line", b"5.000000000e-001 \r\n\r\n2.000000000e+000 \r\n", 2),
    ("text after", b"5.000000000e-001 \r\n1.000000000e+000 x\r\n2.000000000e+000 \r\n", 2),
    ("four lines", b"5.000000000e-001 \r\n" * 4, 0),
    ("two lines, a run stopped in its first pair", b"1.000000000e+308 \r\n1.000000000e+308 \r\n", 0),
    ("empty file", b"", 0),
]


@pytest.mark.parametrize("name,content,line", NOT_RADIX2, ids=[c[0] for c in NOT_RADIX2])
def test_a_file_tapsplit_did_not_write_is_refused_naming_the_line(tmp_path, name, content, line):
    path = tmp_path / "f.rad2"
    path.write_bytes(content)
    with pytest.raises(ValueError) as raised:
        tapsplit.read(path)
    where = f"{path}:{line}: " if line else f"{path}: "
    assert str(raised.value).startswith(where + "not a radix-2 file: "), str(raised.value)




def test_read_raises_oserror(tmp_path):
    with pytest.raises(FileNotFoundError) as raised:
        tapsplit.read(tmp_path / "missing.rad2")
    assert raised.value.filename == tmp_path / "missing.rad2"
    with pytest.raises(IsADirectoryError):
        tapsplit.read(tmp_path)


LINE = b"1.000000000e+000 \r\n"


# (name, file, the line named): nothing is read past the largest radix-2 file
# (32766 taps, 49149 lines), so that a device that never ends is refused too.
TOO_LONG = [
    ("a device that never ends", "/dev/zero", 1),
    ("a line past the largest file", LINE * 49152, 49150),
    ("a line past the largest file, LF", b"1.000000000e+000 \n" * 60000, 49150),
    ("a long line after good ones", LINE * 3 + b"1" * 5_000_000, 4),
]


@pytest.mark.parametrize("name,content,line", TOO_LONG, ids=[c[0] for c in TOO_LONG])
def test_read_stops_past_the_largest_radix2_file(tmp_path, name, content, line):
    path = Path(content) if isinstance(content, str) else tmp_path / "f.rad2"
    if not isinstance(content, str):
        path.write_bytes(content)
    with pytest.raises(ValueError) as raised:
        tapsplit.read(path)
    assert str(raised.value).startswith(f"{path}:{line}: not a radix-2 file: "), str(raised.value)[:200]
    assert len(str(raised.value)) < 1000


def test_read_takes_the_largest_radix2_file(tmp_path):
    path = tmp_path / "f.rad2"
    path.write_bytes(b"-1.000000000e+000 \r\n" * 49149)
    sections = tapsplit.read(path)
    assert [len(s) for s in sections] == [16383] * 3


def test_the_refusal_quotes_the_line(tmp_path):
    path = tmp_path / "f.rad2"
    path.write_bytes(b"\x1b[31m1.0\r\n" * 3)
    with pytest.raises(ValueError) as raised:
        tapsplit.read(path)
    assert re.search(r'"\\x1B\[31m1\.0\\r\\n"$', str(raised.value)), str(raised.value)
