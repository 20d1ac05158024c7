#!/usr/bin/env python3
"""Times the whole converter at 32,766 taps against two baselines in one run,
for inputs written with %.17g, %.18e, %.8f and %g, each with LF line ends and
again with CR LF (as a file saved on Windows holds them):

- the floor: one process reading the input four times
  (sh -c 'cat f f f f >/dev/null'), as the converter reads it;
- a straightforward iostream/vector/fprintf converter (naive_converter.cpp).

Goals: tapsplit at most 1.7 times the floor on every style; the CR LF input at
most 1.05 times the same input with LF; at least 3.5 times as fast as the
naive converter; tapsplit-check SOURCE within tapsplit's time. A table of
every ratio closes the report.

When the build has a tapsplit-check program, it is timed too, on the
source alone, on the source with the radix-2 file tapsplit wrote (which
includes the rebuilt structure's response at 2,048 points), with
--response and --plot writing the table and the picture, and with --fix
(and --output) repairing the source as it stands, the same taps saved as
one row, and as a spreadsheet in a decimal-comma locale writes them (a
byte-order mark, commas, CR LF), against tapsplit itself. With --baseline,
another tapsplit (a build from before a change) is timed in the same rounds,
to price the change.

When the build has the Python module (build/bindings/python/module, or
--module FOLDER), and the interpreter has numpy, tapsplit.radix2_bytes(h) on
32,766 taps is timed against tapsplit on the file np.savetxt(f, h) writes (the
module starts no process and reads no file), and tapsplit.read against the
guide's numpy read-back snippet on the file tapsplit wrote. Run it with the
interpreter the module was built for (/usr/bin/python3).

The commands run interleaved, one after the other in every round, so that a
noisy stretch of the machine hits them alike; each figure is the median over
the rounds of that round's ratio. Also compares peak memory for 2 and 32,766
taps, and valgrind's heap total where valgrind is installed.

Usage: bench/whole_program.py [path/to/tapsplit] [--rounds N] [--check path/to/tapsplit-check]
                              [--baseline path/to/other/tapsplit] [--module path/to/module/folder]"""
import argparse
import importlib
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TAPS = 32766


def write_taps(path, count, form, seed, line_end="\n"):
    # Random coefficients of the size a filter has, in one text style.
    rng = random.Random(seed)
    with open(path, "w", newline="") as f:
        for _ in range(count):
            f.write((form % rng.uniform(-1.0, 1.0)) + line_end)


def time_once(command, statuses):
    # Every command here ends with one of `statuses` on these inputs;
    # anything else means the figures would time a failure.
    start = time.perf_counter()
    status = subprocess.run(command, stdout=subprocess.DEVNULL).returncode
    elapsed = time.perf_counter() - start
    if status not in statuses:
        sys.exit(f"{' '.join(command)}: status {status}")
    return elapsed


def round_times(commands, rounds, check=None):
    # Interleaved: every round runs each command once, in turn. The checker
    # ends with 1 on a design written with too few digits (%.8f).
    times = [[] for _ in commands]
    for _ in range(rounds):
        for i, command in enumerate(commands):
            times[i].append(time_once(command, (0, 1) if command[0] == check else (0,)))
    return times


def median_ratio(numerators, denominators):
    return statistics.median(n / d for n, d in zip(numerators, denominators))


def median_ms(times):
    return statistics.median(times) * 1e3


def time_style(tapsplit, check, naive, source, crlf_source, scratch, rounds, baseline=None):
    # The ratios of the goals for this style, by name.
    out = os.path.join(scratch, "out.rad2")
    naive_out = os.path.join(scratch, "naive.rad2")
    subprocess.run([tapsplit, source, out], check=True)
    radix2 = os.path.join(scratch, "written.rad2")
    shutil.copyfile(out, radix2)
    # The line ends of the source change nothing in what is written.
    subprocess.run([tapsplit, crlf_source, out], check=True)
    if open(out, "rb").read() != open(radix2, "rb").read():
        raise SystemExit(f"{crlf_source}: the CR LF source gives other bytes than {source}")
    commands = [
        ["sh", "-c", 'cat "$0" "$0" "$0" "$0" >/dev/null', source],
        [tapsplit, source, out],
        [tapsplit, crlf_source, out],
        [naive, source, naive_out],
    ]
    if check:
        table = os.path.join(scratch, "response.tsv")
        picture = os.path.join(scratch, "response.svg")
        commands += [[check, source], [check, source, radix2], [check, "--response", table, source],
                     [check, "--response", table, "--plot", picture, source, radix2]]
        with open(source, newline="") as f:
            taps = f.read().split()
        row = os.path.join(scratch, "row.txt")
        with open(row, "w", newline="") as f:
            f.write(" ".join(taps) + "\n")
        commas = os.path.join(scratch, "commas.csv")
        with open(commas, "w", encoding="utf-8-sig", newline="") as f:
            f.write("".join(t.replace(".", ",") + "\r\n" for t in taps))
        fixed = os.path.join(scratch, "fixed.txt")
        dest = os.path.join(scratch, "dest.rad2")
        commands += [[check, "--fix", fixed, source], [check, "--fix", fixed, row],
                     [check, "--fix", fixed, commas], [check, "--fix", fixed, "--output", dest, row]]
    if baseline:
        commands.append([baseline, source, os.path.join(scratch, "baseline.rad2")])
    times = round_times(commands, rounds, check)
    floor, ours, crlf, theirs = times[0], times[1], times[2], times[3]
    ratios = {"floor": median_ratio(ours, floor), "crlf": median_ratio(crlf, ours),
              "naive": median_ratio(theirs, ours)}
    print(f"  floor (cat f f f f)     {median_ms(floor):8.2f} ms")
    print(f"  tapsplit                {median_ms(ours):8.2f} ms   "
          f"{ratios['floor']:5.2f} x the floor (goal <= 1.7)")
    print(f"  tapsplit on CR LF       {median_ms(crlf):8.2f} ms   "
          f"{ratios['crlf']:5.2f} x its LF time (goal <= 1.05), {median_ratio(crlf, floor):5.2f} x the floor")
    print(f"  naive converter         {median_ms(theirs):8.2f} ms   "
          f"tapsplit {ratios['naive']:5.2f} x as fast (goal >= 3.5)")
    if check:
        ratios["check"] = median_ratio(times[4], ours)
        ratios["check_radix2"] = median_ratio(times[5], ours)
        print(f"  tapsplit-check SOURCE   {median_ms(times[4]):8.2f} ms   "
              f"{ratios['check']:5.2f} x tapsplit (goal <= 1.0)")
        print(f"  tapsplit-check SOURCE RADIX2FILE\n"
              f"                          {median_ms(times[5]):8.2f} ms   "
              f"{ratios['check_radix2']:5.2f} x tapsplit")
        print(f"  tapsplit-check --response TSV SOURCE\n"
              f"                          {median_ms(times[6]):8.2f} ms   "
              f"{median_ratio(times[6], ours):5.2f} x tapsplit")
        print(f"  tapsplit-check --response TSV --plot SVG SOURCE RADIX2FILE\n"
              f"                          {median_ms(times[7]):8.2f} ms   "
              f"{median_ratio(times[7], ours):5.2f} x tapsplit (goal: well under a second)")
        for i, (name, goal, key) in enumerate((("--fix FIXED SOURCE", "1.0", "fix"),
                                               ("--fix FIXED ROW (one row)", "1.0", "fix_row"),
                                               ("--fix FIXED CSV (mark, commas, CR LF)", "1.0", "fix_csv"),
                                               ("--fix FIXED --output DEST ROW", "2.0", "fix_output"))):
            ratios[key] = median_ratio(times[8 + i], ours)
            print(f"  tapsplit-check {name}\n"
                  f"                          {median_ms(times[8 + i]):8.2f} ms   "
                  f"{ratios[key]:5.2f} x tapsplit (goal <= {goal})")
    if baseline:
        ratios["baseline"] = median_ratio(ours, times[-1])
        print(f"  baseline tapsplit       {median_ms(times[-1]):8.2f} ms   "
              f"tapsplit {ratios['baseline']:6.3f} x the baseline")
    return ratios


def print_goal_table(results):
    # One row a goal, one column a style.
    rows = [("tapsplit / floor", "floor", "<= 1.7"), ("CR LF / LF", "crlf", "<= 1.05"),
            ("naive / tapsplit", "naive", ">= 3.5"), ("check SOURCE / tapsplit", "check", "<= 1.0"),
            ("check SOURCE RADIX2 / tapsplit", "check_radix2", "<= 1.8"), ("check --fix / tapsplit", "fix", "<= 1.0"),
            ("check --fix ROW / tapsplit", "fix_row", "<= 1.0"), ("check --fix CSV / tapsplit", "fix_csv", "<= 1.0"),
            ("check --fix --output / tapsplit", "fix_output", "<= 2.0"), ("tapsplit / baseline", "baseline", "")]
    forms = [form for form, _ in results]
    print(f"{'':32}" + "".join(f"{form:>8}" for form in forms) + "    goal")
    for title, key, goal in rows:
        if all(key in ratios for _, ratios in results):
            print(f"{title:32}" + "".join(f"{ratios[key]:8.2f}" for _, ratios in results) + f"    {goal}")


def time_module(module, tapsplit, scratch, rounds):
    # The module's calls against the two-step route they stand for, each call
    # and each command once in every round.
    import numpy as np
    h = np.random.default_rng(6).uniform(-1.0, 1.0, TAPS)
    source = os.path.join(scratch, "savetxt.txt")
    radix2 = os.path.join(scratch, "savetxt.rad2")
    np.savetxt(source, h)
    subprocess.run([tapsplit, source, radix2], check=True)
    assert module.radix2_bytes(h) == open(radix2, "rb").read()

    def snippet():
        text = open(radix2).read().replace("1.#INF00000e+000", "inf")
        return np.split(np.array(text.split(), dtype=float), 3)

    steps = [lambda: module.radix2_bytes(h), lambda: subprocess.run([tapsplit, source, radix2], check=True),
             lambda: module.read(radix2), snippet]
    times = [[] for _ in steps]
    for _ in range(rounds):
        for i, step in enumerate(steps):
            start = time.perf_counter()
            step()
            times[i].append(time.perf_counter() - start)
    print(f"Python module, {TAPS} taps: medians of {rounds} interleaved rounds")
    print(f"  tapsplit.radix2_bytes(h) {median_ms(times[0]):8.2f} ms   "
          f"{median_ratio(times[0], times[1]):5.2f} x tapsplit on the savetxt file (goal <= 1.0)")
    print(f"  tapsplit (the process)   {median_ms(times[1]):8.2f} ms")
    print(f"  tapsplit.read(path)      {median_ms(times[2]):8.2f} ms   "
          f"{median_ratio(times[2], times[3]):5.2f} x the numpy read-back snippet (goal <= 1.0)")
    print(f"  numpy read-back snippet  {median_ms(times[3]):8.2f} ms")


def load_module(folder):
    # The module of this build, not one installed elsewhere.
    if not os.path.isdir(folder):
        return None
    sys.path.insert(0, folder)
    try:
        importlib.import_module("numpy")
        return importlib.import_module("tapsplit")
    except ImportError:
        return None


def peak_memory_kib(meter, command):
    # The smallest peak of several runs: what the program needs, without the
    # noise of pages the system happened to map in.
    return min(int(subprocess.run([meter] + command, check=True, capture_output=True, text=True).stdout)
               for _ in range(20))


def heap_total(command):
    # valgrind's own summary line: "total heap usage: A allocs, F frees, B bytes allocated".
    report = subprocess.run(["valgrind", "--tool=memcheck"] + command, capture_output=True, text=True).stderr
    match = re.search(r"total heap usage: ([\d,]+) allocs, [\d,]+ frees, ([\d,]+) bytes allocated", report)
    return f"{match.group(1)} allocs, {match.group(2)} bytes" if match else "no valgrind summary"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tapsplit", nargs="?", default=os.path.join(ROOT, "build", "tapsplit"))
    parser.add_argument("--rounds", type=int, default=200)
    parser.add_argument("--check", help="the tapsplit-check program (default: the build's own)")
    parser.add_argument("--baseline", help="another tapsplit to time in the same rounds")
    parser.add_argument("--module", help="the folder of the Python module (default: the build's own)")
    arguments = parser.parse_args()
    tapsplit = os.path.abspath(arguments.tapsplit)
    # The checker stands beside tapsplit, in a build folder as in an installed tree.
    build = os.path.dirname(tapsplit)
    places = [arguments.check] if arguments.check else [os.path.join(build, "tapsplit-check")]
    check = next((os.path.abspath(p) for p in places if os.access(p, os.X_OK)), None)
    module = load_module(arguments.module or os.path.join(build, "bindings", "python", "module"))

    with tempfile.TemporaryDirectory() as scratch:
        naive = os.path.join(scratch, "naive_converter")
        meter = os.path.join(scratch, "peak_memory")
        for program, source in ((naive, "naive_converter.cpp"), (meter, "peak_memory.cpp")):
            subprocess.run(["g++", "-std=c++20", "-O2", "-o", program, os.path.join(HERE, source)], check=True)

        styles = (("%.17g", 1), ("%.18e", 5), ("%.8f", 2), ("%g", 6))
        results = []
        for form, seed in styles:
            source = os.path.join(scratch, "taps.txt")
            crlf_source = os.path.join(scratch, "taps_crlf.txt")
            write_taps(source, TAPS, form, seed)
            write_taps(crlf_source, TAPS, form, seed, "\r\n")
            print(f"{TAPS} taps written with {form}: medians of {arguments.rounds} interleaved rounds")
            results.append((form, time_style(tapsplit, check, naive, source, crlf_source, scratch,
                                             arguments.rounds,
                                             os.path.abspath(arguments.baseline) if arguments.baseline else None)))
        if not check:
            print("  (no tapsplit-check found: its lines left out)")
        print(f"Ratios, medians of {arguments.rounds} interleaved rounds:")
        print_goal_table(results)
        if module:
            time_module(module, tapsplit, scratch, arguments.rounds)
        else:
            print("(no Python module with numpy found: its lines left out)")

        big = os.path.join(scratch, "big.txt")
        small = os.path.join(scratch, "small.txt")
        write_taps(big, TAPS, "%.17g", 3)
        write_taps(small, 2, "%.17g", 4)
        out = os.path.join(scratch, "out.rad2")
        small_peak = peak_memory_kib(meter, [tapsplit, small, out])
        big_peak = peak_memory_kib(meter, [tapsplit, big, out])
        print(f"peak resident size: N=2 {small_peak} KiB, N={TAPS} {big_peak} KiB, "
              f"difference {big_peak - small_peak} KiB (goal: the same within noise)")
        if shutil.which("valgrind"):
            print(f"valgrind heap total: N=2 {heap_total([tapsplit, small, out])}; "
                  f"N={TAPS} {heap_total([tapsplit, big, out])} (goal: identical)")


if __name__ == "__main__":
    main()
