"""tapsplit-check's --response table and --plot picture, checked from outside.

    response_reference.py table TAPSPLIT_CHECK TAPSPLIT EXAMPLES
    response_reference.py picture TAPSPLIT_CHECK TAPSPLIT EXAMPLES
    response_reference.py skip REASON

table: the table of the shipped examples and of seeded random designs
against the magnitude response computed here with numpy straight from its
definition, in numpy's 80-bit long double: within 1e-9 dB wherever the
response is above -150 dB. The taps are those tapsplit takes (its value rule,
done here on the x87 type as the rule itself is defined), not Python's
correctly rounded reading. With the radix-2 file, the rebuilt structure's
columns against the two-way structure of the README's "Using the three
sections", evaluated here from its two equations for a tone put in.

picture: the SVG parses as XML, holds one path per curve with one point per
frequency, uses no script, no link and no external font, stays under 200 KB
at 2048 points, names its files escaped, and rsvg-convert renders it.

Exit status 77 (a skip for CTest) with the reason when numpy, its x87 long
double or rsvg-convert is missing, and for `skip`.
"""

import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from fractions import Fraction
from pathlib import Path

SKIP = 77
SVG = "{http://www.w3.org/2000/svg}"

try:
    import numpy as np
except ImportError:
    np = None


def fail(message):
    sys.exit("FAILED: " + message)


# --- tapsplit's value of a coefficient text ------------------------------------

NUMBER = re.compile(r"[ \t\v\f\r\n]*(-?)\+?(\d*)(?:\.(\d*))?(?:[eE]([-+]?)(\d*))?")


def tapsplit_value(text):
    """At most 18 significant digits, scaled by 10^E in up to three products by
    factors for the octal digits of |E|, each factor and product rounded to a
    64-bit significand (the x87 long double), then rounded once to double."""
    match = NUMBER.match(text)
    sign, whole, fraction, exponent_sign, exponent = match.groups()
    digits = whole + (fraction or "")
    significant = digits.lstrip("0")
    if not significant:
        return 0.0
    zeros = len(digits) - len(significant)
    x = int(exponent) if exponent else 0
    if exponent_sign == "-":
        x = -x
    e = max(-346, min(314, x + len(whole) - zeros - 18))
    r = np.longdouble(significant[:18].ljust(18, "0"))
    n = abs(e)
    for j in (n % 8, 8 * ((n // 8) % 8), 64 * (n // 64)):
        if j:
            r = r * np.longdouble("1e%d" % (-j if e < 0 else j))
    value = float(r)
    return -value if sign else value


def check_value_rule():
    # The rule's own worked examples: both read one unit in the last place
    # above the double nearest to the text.
    for text, bits in (("0.609022487516305", "3fe37d1cba4d27b8"), ("1.3614581028572278e3", "409545d518ea57fe")):
        got = np.array([tapsplit_value(text)]).view(np.uint64)[0]
        if "%016x" % got != bits:
            fail(f"the value rule here reads {text} as {got:016x}, not {bits}")


# --- the responses, in long double ----------------------------------------------


class Grid:
    def __init__(self, points):
        self.points = points
        self.m = 2 * (points - 1)
        pi = np.arctan(np.longdouble(1)) * 4
        angle = pi * np.arange(self.m).astype(np.longdouble) / np.longdouble(points - 1)
        # e^(-2 pi i r / M): the angle of tap n at point k is reduced in whole
        # numbers first, (k n) mod M, so that no large angle is rounded.
        self.cos = np.cos(angle)
        self.sin = -np.sin(angle)

    def dtft(self, taps, multiple=1):
        """H at every point k of the grid, at multiple * k (z^2 for 2)."""
        taps = np.asarray(taps, dtype=np.longdouble)
        n = np.arange(len(taps), dtype=np.int64)
        out = np.empty(self.points, dtype=np.clongdouble)
        for start in range(0, self.points, 64):
            k = np.arange(start, min(start + 64, self.points), dtype=np.int64)
            index = (multiple * k[:, None] * n[None, :]) % self.m
            re = (self.cos[index] * taps).sum(axis=1)
            im = (self.sin[index] * taps).sum(axis=1)
            out[start : start + len(k)] = re + 1j * im
        return out

    def tone(self):
        """e^(-i w) at every point."""
        k = np.arange(self.points)
        return self.cos[k] + 1j * self.sin[k]


def decibels(magnitude, peak):
    with np.errstate(divide="ignore"):
        return 20 * np.log10(np.asarray(magnitude, dtype=np.longdouble) / peak)


def exact_taps(values, factors):
    """The sum of factor times value for each tap, formed exactly and rounded once."""
    return [float(sum(Fraction(f) * Fraction(v) for f, v in zip(factors, column))) for column in zip(*values)]


def expected_columns(source, radix2, points):
    grid = Grid(points)
    hs = grid.dtft(source)
    peak = np.abs(hs).max()
    columns = {"source_dB": decibels(np.abs(hs), peak)}
    if radix2 is None:
        return columns
    half = len(source) // 2
    h0, h1, h01 = radix2[:half], radix2[half : 2 * half], radix2[2 * half :]
    even, odd = source[0::2], source[1::2]
    w = grid.tone()
    # The README's structure for x[n] = e^(i w n), x0[m] = x[2m], x1[m] = x[2m+1]:
    #   y0 = H0 x0 + z^-1 H1 x1             gives y[2m]   = (H0 + e^-iw H1) x[2m]
    #   y1 = H01 (x0 + x1) - H0 x0 - H1 x1  gives y[2m+1] = (e^-iw (H01 - H0) + H01 - H1) x[2m+1]
    # each sub-filter at z = e^(2iw). Less the direct form (Hs_e + e^-iw Hs_o),
    # each as one sub-filter of exactly formed taps, so that nothing cancels here.
    d_even = grid.dtft(exact_taps([h0, even], [1, -1]), 2) + w * grid.dtft(exact_taps([h1, odd], [1, -1]), 2)
    d_odd = w * grid.dtft(exact_taps([h01, h0, odd], [1, -1, -1]), 2) + grid.dtft(
        exact_taps([h01, h1, even], [1, -1, -1]), 2
    )
    columns["rebuilt_dB"] = decibels(np.abs(hs + (d_even + d_odd) / 2), peak)
    columns["difference_dB"] = decibels(np.maximum(np.abs(d_even), np.abs(d_odd)), peak)
    return columns


# --- the program -----------------------------------------------------------------


def run(command, folder, expected_status):
    result = subprocess.run(command, cwd=folder, capture_output=True, timeout=300)
    if result.returncode != expected_status:
        fail(f"{' '.join(map(str, command))}: status {result.returncode}, not {expected_status}\n"
             f"{result.stdout.decode(errors='replace')}{result.stderr.decode(errors='replace')}")
    return result.stdout.decode(errors="replace")


def read_table(path):
    lines = path.read_text().splitlines()
    header = lines[0].split("\t")
    if header[0] != "# frequency":
        fail(f"{path.name}: header {lines[0]!r}")
    rows = [[float(v) for v in line.split("\t")] for line in lines[1:]]
    return {name: np.array([row[i] for row in rows]) for i, name in enumerate(header)}


def compare(name, got, expected, level):
    """Within 1e-9 dB wherever the expected value is above its peak minus 150 dB."""
    expected64 = expected.astype(np.float64)
    where = expected64 > level
    if not where.any():
        fail(f"{name}: no point above {level} dB")
    worst = np.abs(got[where] - expected64[where]).max()
    if worst > 1e-9:
        k = int(np.argmax(np.where(where, np.abs(got - expected64), 0)))
        fail(f"{name}: {worst:.3g} dB off at point {k}: {got[k]!r}, expected {expected64[k]!r}")
    return worst, int(where.sum())


def check_design(tools, folder, name, texts, points=2048, convert=True):
    tapsplit_check, tapsplit = tools
    source = folder / (name + ".txt")
    source.write_text("".join(t + "\n" for t in texts))
    taps = [tapsplit_value(t) for t in texts]
    command = [tapsplit_check, "--points", str(points), "--response", name + ".tsv", source.name]
    radix2 = None
    if convert:
        run([tapsplit, source.name, name + ".rad2"], folder, 0)
        command.append(name + ".rad2")
        text = (folder / (name + ".rad2")).read_text().replace("1.#INF00000e+000", "inf")
        radix2 = [float(v) for v in text.split()]
    run(command, folder, 0 if convert else 2)
    got = read_table(folder / (name + ".tsv"))
    if len(got["# frequency"]) != points:
        fail(f"{name}: {len(got['# frequency'])} rows, not {points}")
    frequencies = np.arange(points) / (2 * (points - 1))
    if not np.array_equal(got["# frequency"], frequencies):
        fail(f"{name}: the frequencies are not k / (2 (points - 1))")
    expected = expected_columns(taps, radix2, points)
    report = []
    for column, values in expected.items():
        if column == "difference_dB" and not np.isfinite(values).any():
            if np.isfinite(got[column]).any():
                fail(f"{name}: the structure is exact, but the table shows a difference")
            report.append("no difference")
            continue
        level = -150 if column != "difference_dB" else float(values.max()) - 150
        worst, count = compare(f"{name} {column}", got[column], values, level)
        report.append(f"{column} {worst:.1e} dB over {count}")
    print(f"{name}: {len(taps)} taps, {points} points: " + ", ".join(report))


def kaiser_lowpass(length, cutoff, attenuation):
    beta = 0.1102 * (attenuation - 8.7)
    n = np.arange(length) - (length - 1) / 2
    return 2 * cutoff * np.sinc(2 * cutoff * n) * np.kaiser(length, beta)


def table(tools, examples):
    check_value_rule()
    rng = np.random.default_rng(20)
    with tempfile.TemporaryDirectory(prefix="tapsplit-response-") as scratch:
        folder = Path(scratch)
        for example in ("lowpass64", "four_taps"):
            texts = (examples / (example + ".txt")).read_text().split()
            check_design(tools, folder, example, texts)
        designs = [
            ("two taps", [0.75, -0.5], 2048, "%.17g"),
            ("noise 32", rng.uniform(-1, 1, 32), 2048, "%.17g"),
            ("lowpass 256 at 150 dB", kaiser_lowpass(256, 0.1, 150), 2048, "%.17g"),
            ("highpass 1000, tiny", kaiser_lowpass(1000, 0.25, 160) * (-1.0) ** np.arange(1000) * 2.0**-60, 2048,
             "%.17g"),
            ("bandpass 4100 folded", kaiser_lowpass(4100, 0.05, 150) * np.cos(0.6 * np.arange(4100)), 2048, "%.17g"),
            ("lowpass 300 on 65 points", kaiser_lowpass(300, 0.2, 140), 65, "%.17g"),
            ("lowpass 64 as %.6g", kaiser_lowpass(64, 0.15, 90), 2048, "%.6g"),
            ("huge 50", rng.uniform(-1, 1, 50) * 1e300, 1001, "%.17g"),
        ]
        for name, taps, points, form in designs:
            check_design(tools, folder, name.replace(" ", "_").replace("%", ""), [form % t for t in taps], points)
        # tapsplit reads the first tap one unit in the last place above the
        # double nearest to its text: at the null near 0, 143 dB down, the
        # correctly rounded reading would be 1e-8 dB off.
        check_design(tools, folder, "read_off_the_nearest", ["0.609022487516305", "-0.6090224"])
        # An odd count: tapsplit refuses the file, and the response is that of
        # the numbers it reads.
        odd = ["%.17g" % t for t in kaiser_lowpass(65, 0.2, 120)]
        check_design(tools, folder, "odd_65", odd, convert=False)
    return 0


# --- the picture -------------------------------------------------------------------

FORBIDDEN = ("<script", "href", "url(", "@import", "@font-face", "<image", "<foreignObject", "<use")


def path_points(path):
    d = path.get("d")
    if not d.startswith("M") or " L" not in d:
        fail(f"path {path.get('id')}: {d[:40]!r}")
    pairs = d[1:].replace(" L", " ").split(" ")
    return [tuple(float(v) for v in pair.split(",")) for pair in pairs]


def check_svg(svg_path, curves, points, names):
    data = svg_path.read_bytes()
    text = data.decode("utf-8")
    for word in FORBIDDEN:
        if word in text:
            fail(f"{svg_path.name} holds {word!r}")
    if text.count("http") != 1:  # the namespace, nothing else
        fail(f"{svg_path.name} names a web address")
    root = ElementTree.fromstring(data)
    if root.tag != SVG + "svg":
        fail(f"{svg_path.name}: root {root.tag}")
    paths = root.findall(".//" + SVG + "path")
    if [p.get("id") for p in paths] != curves:
        fail(f"{svg_path.name}: paths {[p.get('id') for p in paths]}, not {curves}")
    for path in paths:
        xy = path_points(path)
        if len(xy) != points:
            fail(f"{svg_path.name}: path {path.get('id')} has {len(xy)} points, not {points}")
        xs = [x for x, _ in xy]
        if any(b <= a for a, b in zip(xs, xs[1:])):
            fail(f"{svg_path.name}: path {path.get('id')} does not run left to right")
    shown = "".join(root.find(SVG + "title").itertext())
    for name in names:
        if name not in shown and name not in "".join(root.itertext()):
            fail(f"{svg_path.name}: {name!r} is not shown")
    return len(data)


def render(svg_path):
    renderer = shutil.which("rsvg-convert")
    if renderer is None:
        return None
    png = svg_path.with_suffix(".png")
    result = subprocess.run([renderer, "-o", str(png), str(svg_path)], capture_output=True, timeout=120)
    if result.returncode != 0 or not png.exists():
        fail(f"rsvg-convert {svg_path.name}: status {result.returncode}: {result.stderr.decode(errors='replace')}")
    head = png.read_bytes()[:24]
    width, height = int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
    if head[:8] != b"\x89PNG\r\n\x1a\n" or width != 800 or height < 400:
        fail(f"rsvg-convert {svg_path.name}: not an 800-pixel-wide PNG")
    return width, height


def picture(tools, examples):
    tapsplit_check, _ = tools
    rendered = []
    with tempfile.TemporaryDirectory(prefix="tapsplit-plot-") as scratch:
        folder = Path(scratch)
        shutil.copy(examples / "lowpass64.txt", folder / "lowpass64.txt")
        shutil.copy(examples / "lowpass64.rad2", folder / "lowpass64.rad2")
        # A name with every character XML treats specially; one with a control
        # byte, a UTF-8 letter and a byte of another code page, which XML
        # cannot hold: shown as the diagnostics show it.
        odd_name = "a&b<c>\"d'.txt"
        shutil.copy(examples / "lowpass64.txt", folder / odd_name)
        bytes_name = b"ctl\x01\xc3\xa9\xff.txt"
        shutil.copy(examples / "lowpass64.txt", os.path.join(os.fsencode(folder), bytes_name))
        cases = [
            (["lowpass64.txt", "lowpass64.rad2"], ["source", "rebuilt", "difference"], 2048,
             ["lowpass64.txt: 64 taps", "rebuilt from lowpass64.rad2",
              "the radix-2 file realizes lowpass64.txt to within \u2212200 dB"], 0),
            (["lowpass64.txt"], ["source"], 2048, ["lowpass64.txt: 64 taps"], 0),
            ([odd_name], ["source"], 2, [odd_name + ": 64 taps"], 0),
            ([bytes_name], ["source"], 3, ["ctl\\x01\u00e9\\xFF.txt: 64 taps"], 0),
        ]
        for i, (files, curves, points, names, status) in enumerate(cases):
            svg = folder / f"plot{i}.svg"
            run([tapsplit_check, "--points", str(points), "--plot", svg.name, *files], folder, status)
            size = check_svg(svg, curves, points, names)
            if points == 2048 and size >= 200 * 1024:
                fail(f"{svg.name}: {size} bytes at 2048 points")
            shape = render(svg)
            rendered.append(f"{' '.join(map(str, files))}: {len(curves)} curves, {size} bytes"
                            + (f", rendered {shape[0]}x{shape[1]}" if shape else ""))
    print("\n".join(rendered))
    if shutil.which("rsvg-convert") is None:
        print("skipped: rsvg-convert is not installed (Debian package librsvg2-bin); the XML checks passed")
        return SKIP
    return 0


def main():
    mode = sys.argv[1]
    if mode == "skip":
        print("skipped: " + sys.argv[2])
        return SKIP
    if np is None:
        print(f"skipped: numpy is not installed for {sys.executable} (Debian package python3-numpy)")
        return SKIP
    if np.finfo(np.longdouble).nmant != 63:
        print("skipped: numpy's long double here is not the x87 type with a 64-bit significand")
        return SKIP
    tools = (str(Path(sys.argv[2]).resolve()), str(Path(sys.argv[3]).resolve()))
    return {"table": table, "picture": picture}[mode](tools, Path(sys.argv[4]))


if __name__ == "__main__":
    sys.exit(main())
