#!/usr/bin/env bash
# Builds the Linux packages (.deb and .tar.gz) in build-package and checks them
# as a user with only the package would meet them: each SHA-256 sum holds;
# each package is unpacked into a scratch folder (the .deb with dpkg-deb, never
# installed into this system); every installed program has its man page; the
# guide, the examples, the change log and the license are there; the installed
# programs convert the installed example into the shipped result; lintian
# finds no error in the .deb. The .zip is built and tried by the Windows leg
# of .ci/cross.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

bash .ci/install_missing.sh cmake g++ make dpkg-dev lintian file man-db

folder=build-package
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DTAPSPLIT_WERROR=ON -DTAPSPLIT_BUILD_TESTS=OFF \
  -DTAPSPLIT_BUILD_BENCHMARKS=OFF -DTAPSPLIT_BUILD_FUZZERS=OFF </dev/null
cmake --build "$folder" -j"$(nproc)" </dev/null
rm -rf "$folder/packages"
(cd "$folder" && cpack --config CPackConfig.cmake </dev/null)

packages="$PWD/$folder/packages"
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$folder/CPackConfig.cmake")"
deb="$(ls "$packages"/tapsplit_"$version"_*.deb)"
tgz="$(ls "$packages"/tapsplit-"$version"-linux-*.tar.gz)"

failures=0
fail() {
  echo "package check FAILED: $*" >&2
  failures=$((failures + 1))
}

echo "== packages"
(cd "$packages" && sha256sum -c ./*.sha256) || fail "a SHA-256 sum does not hold"
ls -l "$deb" "$tgz" | awk '{ printf "   %8d bytes  %s\n", $5, $NF }'

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tapsplit-package.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/deb"
mkdir -p "$scratch/tgz"
tar -xzf "$tgz" -C "$scratch/tgz"

# check_tree NAME ROOT MAN_SUFFIX LICENSE CHANGELOG: one unpacked install tree.
check_tree() {
  local name="$1" root="$2" man_suffix="$3" license="$4" changelog="$5"
  local doc="$root/share/doc/tapsplit" program base
  echo "== $name: $root"
  for file in README.md "$license" "$changelog" examples/lowpass64.txt examples/lowpass64.rad2 docs/numbers.md \
      docs/lowpass64-response.svg; do
    [ -f "$doc/$file" ] || fail "$name: share/doc/tapsplit/$file missing"
  done
  for program in tapsplit tapsplit-check; do
    [ -x "$root/bin/$program" ] || fail "$name: bin/$program missing"
  done
  for program in "$root"/bin/*; do
    base="$(basename "$program")"
    [ -f "$root/share/man/man1/$base.1$man_suffix" ] || fail "$name: no man page for $base"
    man -l "$root/share/man/man1/$base.1$man_suffix" >/dev/null 2>&1 || fail "$name: man page of $base does not render"
  done

  # The installed example into the shipped result, byte for byte.
  local out="$scratch/$name-lowpass64.rad2"
  if "$root/bin/tapsplit" "$doc/examples/lowpass64.txt" "$out"; then
    cmp "$out" examples/lowpass64.rad2 || fail "$name: tapsplit's output differs from examples/lowpass64.rad2"
    echo "   tapsplit: the installed example converts to the shipped result"
  else
    fail "$name: tapsplit ended with status $?"
  fi
  # The checker accepts the example and the result it converts to.
  if "$root/bin/tapsplit-check" "$doc/examples/lowpass64.txt" "$doc/examples/lowpass64.rad2"; then
    echo "   tapsplit-check: the installed example and its result agree"
  else
    fail "$name: tapsplit-check ended with status $?"
  fi
}

check_tree deb "$scratch/deb/usr" .gz copyright changelog.gz
check_tree tar.gz "$scratch/tgz/tapsplit-$version-linux-$(uname -m)" "" LICENSE CHANGELOG

echo "== deb: control"
dpkg-deb -f "$deb" Package Version Section Maintainer Depends | sed 's/^/   /'
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "deb: no computed dependency on the C library"
for program in "$scratch"/deb/usr/bin/*; do
  file "$program" | grep -q ', stripped' || fail "deb: $(basename "$program") is not stripped"
done

echo "== deb: lintian"
# Every tag is shown; only errors fail the step.
lintian_status=0
lintian --display-info --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$scratch/lintian.log" | sed 's/^/   /' || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors (status $lintian_status)"

if [ "$failures" -ne 0 ]; then
  echo "package checks: $failures failed" >&2
  exit 1
fi
echo "package checks passed"
