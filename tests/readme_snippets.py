"""Runs one designer snippet of the README, taken from the README itself, on
the shipped example, and checks what it made.

    readme_snippets.py README TAPSPLIT EXAMPLES SNIPPET

SNIPPET names a `<!-- snippet: NAME -->` marker in README; the fenced block
after the marker is the code. An export snippet gets the example's taps in `h`
(a row vector in Octave, as `fir1` returns) and must write `h.txt` that
converts to the shipped result byte for byte. A read-back snippet gets `h.rad2`
and must leave the three sections in `h0`, `h1` and `h01`, checked against an
independent reading of the file: the shipped example, and a file with
infinities of both signs that the converter writes for this test. A front-end
snippet (python-module, octave-functions) gets `h` as an export snippet does
and must both write `h.rad2`, the shipped result byte for byte, and leave its
three sections in `h0`, `h1` and `h01`; the folder of the built module or
oct-files comes in TAPSPLIT_SNIPPET_PATH.

Exit status 77 (a skip for CTest) with the reason when numpy, Octave or the
front end is missing.
"""

import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SKIP = 77

# numpy and Octave get the same checks; only the language differs.
LANGUAGES = {
    "python": {
        "suffix": ".py",
        "export_setup": "import numpy as np\nh = np.loadtxt('source.txt')\n",
        "report": (
            "\nfor name in ('h0', 'h1', 'h01'):\n"
            "    v = globals()[name]\n"
            "    print(name, 'x'.join(map(str, v.shape)), *map(repr, v.tolist()))\n"
        ),
    },
    "numpy": {
        "suffix": ".py",
        "export_setup": "import numpy as np\nh = np.loadtxt('source.txt')\n",
        # One line per section: its name, its shape, its values (repr is exact).
        "report": (
            "\nfor name in ('h0', 'h1', 'h01'):\n"
            "    v = globals()[name]\n"
            "    print(name, 'x'.join(map(str, v.shape)), *map(repr, v.tolist()))\n"
        ),
    },
    "octave": {
        "suffix": ".m",
        "export_setup": "h = load('source.txt')';\n",
        "report": (
            "\nfor name = {'h0', 'h1', 'h01'}\n"
            "  v = eval(name{1});\n"
            "  printf('%s %dx%d', name{1}, rows(v), columns(v)); printf(' %.17g', v); printf('\\n');\n"
            "end\n"
        ),
    },
}


def snippet_code(readme: Path, name: str) -> str:
    text = readme.read_text(encoding="utf-8")
    match = re.search(r"<!-- snippet: " + re.escape(name) + r" -->\n```\w*\n(.*?)```", text, re.S)
    if not match:
        sys.exit(f"README has no snippet '{name}'")
    return match.group(1)


def front_end_folder(language: str):
    """The folder of the built module or oct-files, or None with the reason printed."""
    folder = os.environ.get("TAPSPLIT_SNIPPET_PATH", "")
    if not folder or not os.path.isdir(folder):
        what = "the Python module" if language == "python" else "the Octave functions"
        print(f"skipped: {what} not built (TAPSPLIT_SNIPPET_PATH names no folder)")
        return None
    return folder


def interpreter(language: str):
    """The command that runs a script file, or None with the reason printed."""
    if language in ("numpy", "python"):
        try:
            import numpy  # noqa: F401
        except ImportError:
            print(f"skipped: numpy is not installed for {sys.executable} (Debian package python3-numpy)")
            return None
        return [sys.executable]
    octave = shutil.which("octave-cli")
    if not octave:
        print("skipped: Octave is not installed (no octave-cli; Debian package octave)")
        return None
    return [octave, "--norc", "--quiet", "--no-history"]


def run_script(command, folder: Path, code: str, suffix: str, environment=None) -> str:
    script = folder / ("snippet" + suffix)
    script.write_text(code, encoding="utf-8")
    result = subprocess.run(command + [script.name], cwd=folder, capture_output=True, text=True, timeout=120,
                            env=environment)
    if result.returncode != 0:
        sys.exit(f"snippet failed with status {result.returncode}:\n{code}\n{result.stdout}{result.stderr}")
    return result.stdout


def convert(tapsplit: str, folder: Path, source: str, destination: str) -> None:
    result = subprocess.run([tapsplit, source, destination], cwd=folder, capture_output=True, timeout=60)
    if result.returncode != 0:
        sys.exit(f"tapsplit {source} {destination}: status {result.returncode}\n{result.stderr.decode(errors='replace')}")


# The written form, read by its own rules: a digit, a point, nine digits, an
# exponent of three digits; or the infinity text.
LINE = re.compile(rb"(-?)(?:1\.#INF00000e\+000|(\d\.\d{9}e[+-]\d{3})) \r\n")


def expected_sections(radix2: bytes):
    values = []
    for line in radix2.splitlines(keepends=True):
        match = LINE.fullmatch(line)
        if not match:
            sys.exit(f"not a radix-2 line: {line!r}")
        sign = -1.0 if match.group(1) else 1.0
        values.append(sign * (float(match.group(2)) if match.group(2) else math.inf))
    third = len(values) // 3
    return {"h0": values[:third], "h1": values[third:2 * third], "h01": values[2 * third:]}


def check_export(language, command, code, tapsplit, examples: Path, folder: Path) -> None:
    shutil.copy(examples / "lowpass64.txt", folder / "source.txt")
    run_script(command, folder, LANGUAGES[language]["export_setup"] + code, LANGUAGES[language]["suffix"])
    convert(tapsplit, folder, "h.txt", "h.rad2")
    if (folder / "h.rad2").read_bytes() != (examples / "lowpass64.rad2").read_bytes():
        sys.exit("h.txt does not convert to examples/lowpass64.rad2:\n" + (folder / "h.txt").read_text())
    print("h.txt converts to examples/lowpass64.rad2")


def compare_sections(out: str, expected, shape: str, where: str) -> None:
    """Exits unless the report lines in `out` ("NAME SIZE VALUES...") give
    each expected section with that shape and those values."""
    got = {}
    for line in out.splitlines():
        name, size, *values = line.split()
        got[name] = (size, [float(v) for v in values])
    for name, values in expected.items():
        if got.get(name) != (shape, values):
            sys.exit(f"{where}{name} is {got.get(name)}, expected {(shape, values)}")


def check_read_back(language, command, code, tapsplit, examples: Path, folder: Path) -> None:
    (folder / "infinities.txt").write_bytes(b"0.5\n-0.25\n1e999\n2\n-1e999\n3\n")
    convert(tapsplit, folder, "infinities.txt", "infinities.rad2")
    for source in (examples / "lowpass64.rad2", folder / "infinities.rad2"):
        radix2 = source.read_bytes()
        (folder / "h.rad2").write_bytes(radix2)
        expected = expected_sections(radix2)
        shape = f"{len(expected['h0'])}" if language == "numpy" else f"{len(expected['h0'])}x1"
        out = run_script(command, folder, code + LANGUAGES[language]["report"], LANGUAGES[language]["suffix"])
        compare_sections(out, expected, shape, f"{source.name}: ")
        print(f"{source.name}: three sections of {shape} as written")


def check_front_end(language, command, code, tapsplit, examples: Path, folder: Path) -> None:
    shutil.copy(examples / "lowpass64.txt", folder / "source.txt")
    setup = LANGUAGES[language]["export_setup"]
    environment = dict(os.environ)
    place = front_end_folder(language)
    if language == "python":
        environment["PYTHONPATH"] = place
    else:
        setup = f"addpath('{place}');\n" + setup
    out = run_script(command, folder, setup + code + LANGUAGES[language]["report"], LANGUAGES[language]["suffix"],
                     environment)
    shipped = (examples / "lowpass64.rad2").read_bytes()
    if (folder / "h.rad2").read_bytes() != shipped:
        sys.exit("h.rad2 is not examples/lowpass64.rad2")
    expected = expected_sections(shipped)
    shape = f"{len(expected['h0'])}" if language == "python" else f"{len(expected['h0'])}x1"
    compare_sections(out, expected, shape, "")
    print(f"h.rad2 is examples/lowpass64.rad2; three sections of {shape} read back")


def main() -> int:
    readme, tapsplit, examples, name = sys.argv[1:5]
    tapsplit = str(Path(tapsplit).resolve())
    language, _, kind = name.partition("-")
    code = snippet_code(Path(readme), name)
    command = interpreter(language)
    if command is None or (kind in ("module", "functions") and front_end_folder(language) is None):
        return SKIP
    check = {"export": check_export, "read-back": check_read_back, "module": check_front_end,
             "functions": check_front_end}[kind]
    with tempfile.TemporaryDirectory(prefix="tapsplit-snippet-") as folder:
        check(language, command, code, tapsplit, Path(examples), Path(folder))
    return 0


if __name__ == "__main__":
    sys.exit(main())
