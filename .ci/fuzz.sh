#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each for a bounded
# time (FUZZ_SECONDS, 30 by default) on a copy of its committed corpus, so that
# the corpus in the tree is never changed. A crash, a sanitizer report or a
# broken check fails the run; its input is kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

# libFuzzer's runtime is in libclang-rt-14-dev, which clang only recommends.
bash .ci/install_missing.sh cmake make clang libclang-rt-14-dev

seconds="${FUZZ_SECONDS:-30}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAPSPLIT_BUILD_FUZZERS=ON -DTAPSPLIT_BUILD_TESTS=OFF -DTAPSPLIT_WERROR=ON \
  -DTAPSPLIT_BUILD_PYTHON=OFF -DTAPSPLIT_BUILD_OCTAVE=OFF </dev/null
cmake --build build-fuzz -j"$(nproc)" </dev/null

findings="$PWD/build-fuzz/findings"
rm -rf build-fuzz/corpus "$findings"
mkdir -p "$findings"
status=0
for corpus in fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  work="build-fuzz/corpus/$target"
  mkdir -p "$work"
  cp -R "$corpus". "$work"
  echo "fuzz_$target: ${seconds}s"
  # -close_fd_mask=3 keeps the converter's messages off the log; libFuzzer's
  # own report still shows.
  if ! "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -close_fd_mask=3 -print_final_stats=1 \
      -artifact_prefix="$findings/$target-" "$work" </dev/null >"build-fuzz/fuzz_$target.log" 2>&1; then
    echo "fuzz_$target failed:" >&2
    tail -n 60 "build-fuzz/fuzz_$target.log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units' "build-fuzz/fuzz_$target.log" || true
  fi
done
exit "$status"
