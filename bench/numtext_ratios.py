#!/usr/bin/env python3
"""Runs bench/numtext_bench with repetitions in random interleaving, so that
machine noise hits every benchmark alike, and prints the ratios of medians that
the number conversions aim at: reading a number (in one go, as the writing
passes read it, and by scan and value) against std::from_chars, formatting a
coefficient and a whole line of the radix-2 file against
std::to_chars(..., scientific, 9).
Usage: bench/numtext_ratios.py [path/to/numtext_bench] [repetitions]"""
import json
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BENCH = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-bench", "bench", "numtext_bench"))
REPETITIONS = int(sys.argv[2]) if len(sys.argv) > 2 else 21
STYLES = ["mixed", "seventeen_significant", "eight_decimals", "short_general", "sixteen_after_point",
          "eighteen_after_point"]
# The goals of reading a value in one go against from_chars: %.17g and %.18e at
# most 1.0, %.8f and %g at most 1.2, as the writing passes read a value (in the
# window, where its piece's end is not yet known). A caller with a piece of
# known length (within: the pieces the passes copy, the checker, the front
# ends) is shown beside it, without a goal of its own.
VALUE_GOALS = {"mixed": 1.2, "seventeen_significant": 1.0, "eighteen_after_point": 1.0,
               "eight_decimals": 1.2, "short_general": 1.2}
# (numerator, denominator, goals by style): at most the goal.
RATIOS = [
    ("read_in_window", "read_from_chars", VALUE_GOALS),
    ("read_within", "read_from_chars", {}),
    ("read_tapsplit", "read_from_chars", {}),
    ("read_in_place", "read_from_chars", {}),
    ("read_reference", "read_from_chars", {}),
]
# (numerator, goal): against to_chars(..., scientific, 9).
FORMATS = [("format_line_tapsplit", 0.25), ("format_tapsplit", 0.3), ("format_reference", None)]


def main():
    output = subprocess.run(
        [BENCH, f"--benchmark_repetitions={REPETITIONS}", "--benchmark_enable_random_interleaving=true",
         "--benchmark_min_time=0.05", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    times = {}
    for run in json.loads(output)["benchmarks"]:
        if run.get("run_type") == "iteration":
            times.setdefault(run["run_name"], []).append(run["cpu_time"])
    median = {name: statistics.median(values) for name, values in times.items()}
    print(f"medians of {REPETITIONS} interleaved repetitions, {BENCH}")
    for numerator, denominator, goals in RATIOS:
        for style in STYLES:
            top, bottom = median[f"{numerator}/{style}"], median[f"{denominator}/{style}"]
            goal = f"  (goal at most {goals[style]})" if style in goals else ""
            print(f"{numerator:>15} / {denominator} {style:<22} {top:6.1f} / {bottom:6.1f} ns = {top / bottom:.2f}{goal}")
    for numerator, goal in FORMATS:
        top, bottom = median[numerator], median["format_to_chars"]
        shown = f"  (goal at most {goal})" if goal is not None else ""
        print(f"{numerator:>20} / format_to_chars {'':<22} {top:6.1f} / {bottom:6.1f} ns = {top / bottom:.2f}{shown}")

if __name__ == "__main__":
    main()
