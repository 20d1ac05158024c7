#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each for a bounded
# time (FUZZ_SECONDS, 30 by default) on a scratch copy of its committed corpus,
# so that the corpus in the tree is never changed. The targets that read whole
# coefficient files also start from the files the tests and the guide use,
# kept once in the tree: tests/check_fixtures/ and examples/. A crash, a
# sanitizer report or a broken check fails the run; its input is kept in
# build-fuzz/findings/.
#
#   .ci/fuzz.sh              every target
#   .ci/fuzz.sh check ...    the named ones (fuzz_check, ...)
#
# JOBS bounds the compilers run at once (8 by default).
#
# To run a target to a number of executions rather than for a time, set
# FUZZ_RUNS (the total) and FUZZ_WORKERS (the processes that share it, 1 by
# default): each of the processes runs FUZZ_RUNS / FUZZ_WORKERS inputs, its
# seeds included, on the one scratch corpus, and the run prints the sum of
# their executions (libFuzzer's stat::number_of_executed_units). Their logs
# are build-fuzz/logs/TARGET/fuzz-*.log. For example
#
#   FUZZ_RUNS=10000000 FUZZ_WORKERS=7 .ci/fuzz.sh conversion reading
#
# FUZZ_MAX_LEN, where set, bounds the inputs libFuzzer makes (-max_len).
set -euo pipefail
cd "$(dirname "$0")/.."

# libFuzzer's runtime is in libclang-rt-14-dev, which clang only recommends.
bash .ci/install_missing.sh cmake make clang libclang-rt-14-dev

seconds="${FUZZ_SECONDS:-30}"
jobs="${JOBS:-8}"
runs="${FUZZ_RUNS:-}"
workers="${FUZZ_WORKERS:-1}"
case "$runs$workers" in *[!0-9]*) echo "fuzz.sh: FUZZ_RUNS and FUZZ_WORKERS are whole numbers" >&2; exit 2 ;; esac
[ "$workers" -ge 1 ] || { echo "fuzz.sh: FUZZ_WORKERS is at least 1" >&2; exit 2; }
extra=()
[ -z "${FUZZ_MAX_LEN:-}" ] || extra+=(-max_len="$FUZZ_MAX_LEN")

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for corpus in fuzz/corpus/*/; do
    targets+=("$(basename "$corpus")")
  done
fi
for target in "${targets[@]}"; do
  [ -d "fuzz/corpus/$target" ] || { echo "fuzz.sh: no target '$target' (none in fuzz/corpus/)" >&2; exit 2; }
done

# What each target starts from beside its own corpus.
seeds() {
  case "$1" in
    check) printf '%s\n' tests/check_fixtures/* examples/*.txt ;;
    conversion) printf '%s\n' examples/*.txt ;;
  esac
}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAPSPLIT_BUILD_FUZZERS=ON -DTAPSPLIT_BUILD_TESTS=OFF -DTAPSPLIT_WERROR=ON \
  -DTAPSPLIT_BUILD_PYTHON=OFF -DTAPSPLIT_BUILD_OCTAVE=OFF </dev/null
cmake --build build-fuzz -j"$jobs" </dev/null

findings="$PWD/build-fuzz/findings"
mkdir -p "$findings"
status=0
for target in "${targets[@]}"; do
  # Only this target's scratch corpus and findings are made afresh, so that
  # runs of other targets beside this one keep theirs.
  work="$PWD/build-fuzz/corpus/$target"
  rm -rf "$work" "$findings/$target-"*
  mkdir -p "$work"
  cp -R "fuzz/corpus/$target/." "$work"
  mapfile -t seed_files < <(seeds "$target")
  [ ${#seed_files[@]} -eq 0 ] || cp "${seed_files[@]}" "$work"
  binary="$PWD/build-fuzz/fuzz/fuzz_$target"
  # -close_fd_mask=3 keeps the converter's messages off the log; libFuzzer's
  # own report still shows.
  common=(-close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$findings/$target-" ${extra[@]+"${extra[@]}"})
  if [ -z "$runs" ]; then
    echo "fuzz_$target: ${seconds}s from $(find "$work" -type f | wc -l) inputs"
    if ! "$binary" -max_total_time="$seconds" "${common[@]}" "$work" </dev/null >"build-fuzz/fuzz_$target.log" 2>&1; then
      echo "fuzz_$target failed:" >&2
      tail -n 60 "build-fuzz/fuzz_$target.log" >&2
      status=1
    else
      grep -E '^stat::number_of_executed_units' "build-fuzz/fuzz_$target.log" || true
    fi
    continue
  fi
  each=$(((runs + workers - 1) / workers))
  logs="$PWD/build-fuzz/logs/$target"
  rm -rf "$logs"
  mkdir -p "$logs"
  echo "fuzz_$target: $runs runs in $workers processes from $(find "$work" -type f | wc -l) inputs"
  started=$(date +%s)
  # libFuzzer writes each process's output to fuzz-N.log in the folder it
  # starts in.
  if ! (cd "$logs" && "$binary" -runs="$each" -workers="$workers" -jobs="$workers" "${common[@]}" "$work" \
      </dev/null >"$logs/driver.log" 2>&1); then
    echo "fuzz_$target failed:" >&2
    for log in "$logs"/fuzz-*.log; do
      grep -q -E '^stat::number_of_executed_units' "$log" || tail -n 60 "$log" >&2
    done
    status=1
  fi
  done_runs=$(cat "$logs"/fuzz-*.log | awk '/^stat::number_of_executed_units/ { sum += $2 } END { print sum + 0 }')
  echo "fuzz_$target: $done_runs executions in $(($(date +%s) - started))s"
  [ "$done_runs" -ge "$runs" ] || { echo "fuzz_$target: fewer than $runs executions" >&2; status=1; }
done
exit "$status"
