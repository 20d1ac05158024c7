#!/usr/bin/env python3
"""Times the whole converter on 32,766 taps against two baselines in one run:
the floor (reading the input four times with cat) and a straightforward
iostream/vector/fprintf converter. Also compares peak memory for 2 and 32,766
taps. Usage: bench/whole_program.py [path/to/tapsplit]"""
import math
import os
import random
import resource
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TAPSPLIT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "tapsplit"))
RUNS = 50


def write_taps(path, count, seed):
    rng = random.Random(seed)
    with open(path, "w", newline="") as f:
        for n in range(count):
            m = n - (count - 1) / 2
            sinc = 0.4 if m == 0 else math.sin(2 * math.pi * 0.2 * m) / (math.pi * m)
            window = 0.54 - 0.46 * math.cos(2 * math.pi * n / (count - 1)) if count > 1 else 1
            form = rng.choice(["%.17g", "%.16e", "%.8f", "%g"])
            f.write((form % (sinc * window)) + "\n")


def best_times(commands):
    # Interleaved, so that a noisy stretch of the machine hits all commands
    # alike; the best run of each is the one least disturbed.
    best = [float("inf")] * len(commands)
    for _ in range(RUNS):
        for i, command in enumerate(commands):
            start = time.perf_counter()
            subprocess.run(command, check=True)
            best[i] = min(best[i], time.perf_counter() - start)
    return best


def peak_memory_kib(meter, command):
    # The smallest peak of several runs: what the program needs, without the
    # noise of pages the system happened to map in.
    return min(int(subprocess.run([meter] + command, check=True, capture_output=True, text=True).stdout)
               for _ in range(20))


def main():
    with tempfile.TemporaryDirectory() as scratch:
        naive = os.path.join(scratch, "naive_converter")
        meter = os.path.join(scratch, "peak_memory")
        for program, source in ((naive, "naive_converter.cpp"), (meter, "peak_memory.cpp")):
            subprocess.run(["g++", "-std=c++20", "-O2", "-o", program, os.path.join(HERE, source)], check=True)
        big = os.path.join(scratch, "big.txt")
        small = os.path.join(scratch, "small.txt")
        write_taps(big, 32766, 1)
        write_taps(small, 2, 2)
        out = os.path.join(scratch, "out.rad2")

        floor, ours, theirs = best_times([
            ["sh", "-c", 'for i in 1 2 3 4; do cat "$0"; done > /dev/null', big],
            [TAPSPLIT, big, out],
            [naive, big, out],
        ])
        print(f"32766 taps, best of {RUNS} runs")
        print(f"  floor (cat x4)          {floor * 1e3:8.2f} ms")
        print(f"  tapsplit                {ours * 1e3:8.2f} ms   {ours / floor:5.2f} x floor (goal <= 3)")
        print(f"  straightforward         {theirs * 1e3:8.2f} ms   {theirs / ours:5.2f} x tapsplit (goal >= 3)")

        small_peak = peak_memory_kib(meter, [TAPSPLIT, small, out])
        big_peak = peak_memory_kib(meter, [TAPSPLIT, big, out])
        print(f"peak resident size: N=2 {small_peak} KiB, N=32766 {big_peak} KiB, "
              f"difference {big_peak - small_peak} KiB (goal <= 64)")


if __name__ == "__main__":
    main()
