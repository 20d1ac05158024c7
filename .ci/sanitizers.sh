#!/usr/bin/env bash
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# built with g++ in a folder of its own (build-asan) with TAPSPLIT_SANITIZE,
# the Python module and the Octave functions included: their tests load the
# sanitizers' runtimes into the interpreters first (tests/CMakeLists.txt).
# Any report ends the test that made it, so a finding fails the run. JOBS
# bounds the compilers and tests run at once (8 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

bash .ci/install_missing.sh cmake g++ make libgtest-dev python3-dev pybind11-dev python3-numpy python3-pytest \
  octave liboctave-dev

jobs="${JOBS:-8}"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAPSPLIT_WERROR=ON -DCMAKE_CXX_COMPILER=g++ \
  -DTAPSPLIT_BUILD_TESTS=ON "-DTAPSPLIT_SANITIZE=address;undefined" -DTAPSPLIT_BUILD_PYTHON=ON \
  -DTAPSPLIT_BUILD_OCTAVE=ON </dev/null
cmake --build build-asan -j"$jobs" </dev/null

# A build that lost its sanitizers would pass every test: the programs the
# end-to-end tests start must carry both runtimes.
# ldd's list is taken whole first: grep -q stops at its first match, and under
# pipefail the SIGPIPE that ldd then gets would fail the check by chance.
for program in build-asan/tapsplit build-asan/tapsplit-check; do
  libraries="$(ldd "$program")"
  for runtime in libasan libubsan; do
    grep -q "$runtime" <<<"$libraries" || { echo "sanitizers.sh: $program is built without $runtime" >&2; exit 1; }
  done
done

# The differential number tests check a tenth of their values here: the
# sanitizers find memory faults on far fewer, and CI keeps its time.
export TAPSPLIT_PROPERTY_SCALE=0.1
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$jobs" </dev/null
