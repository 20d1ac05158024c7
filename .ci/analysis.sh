#!/usr/bin/env bash
# Static analysis: clang-tidy (settings in .clang-tidy) over the converter, the
# tests and the fuzz targets with the compile commands of a build of their own
# (build-tidy), cppcheck over the same code, and clang-format's verdict on
# every source file. Any finding fails the run. JOBS bounds the clang-tidy
# processes run at once (8 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

bash .ci/install_missing.sh cmake make clang clang-tidy clang-format cppcheck libgtest-dev

status=0

# The tests and the fuzz targets are part of the configuration so that their
# compile commands are there; nothing is built.
CC=clang CXX=clang++ cmake -S . -B build-tidy -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DTAPSPLIT_BUILD_TESTS=ON -DTAPSPLIT_BUILD_FUZZERS=ON >/dev/null </dev/null
# The files this platform compiles, as the build knows them.
mapfile -t tidy_files < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' build-tidy/compile_commands.json |
  grep -E "^$PWD/(src|tests|fuzz)/" | sort -u)
echo "clang-tidy: ${#tidy_files[@]} files"
printf '%s\n' "${tidy_files[@]}" |
  xargs -P "${JOBS:-8}" -n 4 clang-tidy -p build-tidy --quiet 2>/dev/null || status=1

echo "cppcheck"
# GoogleTest's library file tells it what the test macros expand to.
cppcheck --enable=warning,performance,portability --error-exitcode=1 --inline-suppr \
  --std=c++20 --language=c++ --quiet --library=googletest -Iinclude -Isrc -Itests include src tests fuzz </dev/null || status=1

echo "clang-format"
mapfile -t format_files < <(git ls-files 'include/*.hpp' 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' \
  'bench/*.cpp' 'bench/*.hpp' 'fuzz/*.cpp' 'fuzz/*.hpp' 'bindings/*.cpp' 'bindings/*.hpp' 'bindings/*.cc')
clang-format --dry-run -Werror "${format_files[@]}" </dev/null || status=1

if [ "$status" -ne 0 ]; then
  echo "static analysis: findings above" >&2
fi
exit "$status"
