#!/usr/bin/env python3
"""Runs bench/numtext_bench with repetitions in random interleaving, so that
machine noise hits every benchmark alike, and prints the ratios of medians that
the number conversions aim at: reading a number (scan and value) against
std::from_chars, formatting against std::to_chars(..., scientific, 9).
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
STYLES = ["mixed", "seventeen_significant", "eight_decimals", "short_general", "sixteen_after_point"]
# (numerator, denominator, goal, styles): at most the goal.
RATIOS = [
    ("read_tapsplit", "read_from_chars", {"mixed": 1.2, "seventeen_significant": 1.0}),
    ("read_in_place", "read_from_chars", {"mixed": 1.2, "seventeen_significant": 1.0}),
    ("read_within", "read_from_chars", {"mixed": 1.2, "seventeen_significant": 1.0}),
    ("read_reference", "read_from_chars", {}),
]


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
    for numerator in ("format_tapsplit", "format_reference"):
        top, bottom = median[numerator], median["format_to_chars"]
        goal = "  (goal at most 0.3)" if numerator == "format_tapsplit" else ""
        print(f"{numerator:>15} / format_to_chars {'':<22} {top:6.1f} / {bottom:6.1f} ns = {top / bottom:.2f}{goal}")


if __name__ == "__main__":
    main()
