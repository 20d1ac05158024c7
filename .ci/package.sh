#!/usr/bin/env bash
# Builds the Linux packages (the four .deb files and the .tar.gz) in
# build-package, with the Python module and the Octave functions, and checks
# them as a user with only the packages would meet them: each SHA-256 sum
# holds; the .deb files are installed with dpkg -i in CI (CI=true) and
# removed again at the end, and elsewhere unpacked into a scratch root with
# dpkg-deb, never installed into this system; the .tar.gz is unpacked; every
# installed program has its man page; the guide, the examples, the change log
# and the license are there; the installed programs convert the installed
# example into the shipped result; the installed module and oct-files are
# imported and convert it too; a project of its own builds against the
# installed library; lintian finds neither an error nor a warning in any
# .deb. The .zip is built and tried by the Windows leg of .ci/cross.sh. JOBS
# bounds the compilers run at once (8 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

bash .ci/install_missing.sh cmake g++ make dpkg-dev lintian file man-db \
  python3-dev pybind11-dev python3-numpy octave liboctave-dev

# Debian's folders for the library and the front ends are those of the
# prefix /usr.
folder=build-package
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DTAPSPLIT_WERROR=ON -DTAPSPLIT_BUILD_TESTS=OFF \
  -DTAPSPLIT_BUILD_BENCHMARKS=OFF -DTAPSPLIT_BUILD_FUZZERS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DTAPSPLIT_BUILD_PYTHON=ON -DTAPSPLIT_BUILD_OCTAVE=ON -DPython3_EXECUTABLE=/usr/bin/python3 </dev/null
cmake --build "$folder" -j"${JOBS:-8}" </dev/null
rm -rf "$folder/packages"
(cd "$folder" && cpack --config CPackConfig.cmake </dev/null)

packages="$PWD/$folder/packages"
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$folder/CPackConfig.cmake")"
deb="$(ls "$packages"/tapsplit_"$version"_*.deb)"
tgz="$(ls "$packages"/tapsplit-"$version"-linux-*.tar.gz)"
debs=()
for name in tapsplit libtapsplit-dev python3-tapsplit octave-tapsplit; do
  debs+=("$(ls "$packages/${name}_${version}"_*.deb)")
done

failures=0
fail() {
  echo "package check FAILED: $*" >&2
  failures=$((failures + 1))
}

echo "== packages"
(cd "$packages" && sha256sum -c ./*.sha256) || fail "a SHA-256 sum does not hold"
ls -l "${debs[@]}" "$tgz" | awk '{ printf "   %8d bytes  %s\n", $5, $NF }'

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tapsplit-package.XXXXXX")"
installed=no
cleanup() {
  if [ "$installed" = yes ]; then
    dpkg -r octave-tapsplit python3-tapsplit libtapsplit-dev tapsplit >/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
# The root the packages are in: the system's own in CI, a scratch one elsewhere.
if [ "${CI:-}" = true ]; then
  echo "== deb: dpkg -i"
  dpkg -i "${debs[@]}" </dev/null
  installed=yes
  deb_root=""
else
  deb_root="$scratch/deb"
  for package in "${debs[@]}"; do dpkg-deb -x "$package" "$deb_root"; done
fi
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
  # The package's own programs: an installed root holds the system's too.
  local programs
  if [ "$name" = deb ]; then
    programs="$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed -n 's|^\./usr/bin/||p')"
  else
    programs="$(ls "$root/bin")"
  fi
  for base in $programs; do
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

# check_library NAME PREFIX: a project of its own builds against the
# installed number library and runs.
check_library() {
  local name="$1" prefix="$2" build="$scratch/consumer-$1"
  if cmake -S tests/consumer -B "$build" -DCMAKE_PREFIX_PATH="$prefix" >"$build.log" 2>&1 &&
     cmake --build "$build" >>"$build.log" 2>&1 && "$build/consumer" >>"$build.log" 2>&1; then
    echo "   library: a project builds against the installed package and runs"
  else
    cat "$build.log" >&2
    fail "$name: no project builds against the installed library"
  fi
}

check_tree deb "$deb_root/usr" .gz copyright changelog.gz
check_library deb "$deb_root/usr"
tgz_root="$scratch/tgz/tapsplit-$version-linux-$(uname -m)"
check_tree tar.gz "$tgz_root" "" LICENSE CHANGELOG
check_library tar.gz "$tgz_root"
for front_end in dist-packages oct tapsplit.pyi; do
  if [ -n "$(find "$tgz_root" -name "$front_end*" -print -quit)" ]; then
    fail "tar.gz: holds $front_end, which belongs to a .deb of its own"
  fi
done

echo "== deb: each package's own documents"
for package in "${debs[@]}"; do
  name="$(dpkg-deb -f "$package" Package)"
  for file in copyright changelog.gz; do
    [ -f "$deb_root/usr/share/doc/$name/$file" ] || fail "$name: no usr/share/doc/$name/$file"
  done
done

echo "== python3-tapsplit: import and convert"
python_folder="$deb_root/usr/lib/python3/dist-packages"
[ -f "$python_folder/tapsplit.pyi" ] || fail "python3-tapsplit: no stub beside the module"
# From a folder of its own, so that nothing but the installed module is found.
if (cd "$scratch" && PYTHONPATH="${deb_root:+$python_folder}" /usr/bin/python3 - "$deb_root" <<'PYTHON'
import sys
import numpy as np
import tapsplit
root = sys.argv[1]
doc = root + "/usr/share/doc/tapsplit/examples/"
assert tapsplit.__file__.startswith(root + "/usr/lib/python3/dist-packages/"), tapsplit.__file__
assert tapsplit.radix2_bytes(np.loadtxt(doc + "lowpass64.txt")) == open(doc + "lowpass64.rad2", "rb").read()
h0, h1, h01 = tapsplit.read(doc + "four_taps.rad2")
assert h0.tolist() == [0.5, 0.001] and h01.tolist() == [0.25, 2.001]
print("   " + tapsplit.__file__ + ": converts the installed example to the shipped result")
PYTHON
); then :; else fail "python3-tapsplit: the installed module does not convert the example"; fi

echo "== octave-tapsplit: call and convert"
oct_folder="$(find "$deb_root/usr/lib" -name tapsplit_write.oct -printf '%h\n' | head -n 1)"
[ -n "$oct_folder" ] || fail "octave-tapsplit: no tapsplit_write.oct"
path_step=""
[ -n "$deb_root" ] && path_step="addpath('$oct_folder');"
if (cd "$scratch" && octave-cli --norc --no-history --quiet --no-window-system --eval "$path_step
  doc = '$deb_root/usr/share/doc/tapsplit/examples/';
  assert(strcmp(which('tapsplit_write'), fullfile('$oct_folder', 'tapsplit_write.oct')));
  tapsplit_write('octave.rad2', load([doc 'lowpass64.txt'])');
  fid = fopen('octave.rad2'); written = fread(fid, Inf, 'uint8=>char')'; fclose(fid);
  fid = fopen([doc 'lowpass64.rad2']); shipped = fread(fid, Inf, 'uint8=>char')'; fclose(fid);
  assert(strcmp(written, shipped));
  [h0, h1, h01] = tapsplit_read([doc 'four_taps.rad2']); assert(isequal(h01, [0.25; 2.001]));
  printf('   %s: converts the installed example to the shipped result\n', which('tapsplit_write'));" </dev/null); then :
else fail "octave-tapsplit: the installed functions do not convert the example"; fi

echo "== deb: control"
for package in "${debs[@]}"; do
  dpkg-deb -f "$package" Package Version Section Depends | sed 's/^/   /'
done
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "deb: no computed dependency on the C library"
python_deb="$(ls "$packages"/python3-tapsplit_*.deb)"
python_version="$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')"
dpkg-deb -f "$python_deb" Depends | grep -q "python3 (>= $python_version~), python3 (<< " ||
  fail "python3-tapsplit: no dependency on the Python $python_version it was built for"
dpkg-deb -f "$python_deb" Depends | grep -q "python3-numpy" || fail "python3-tapsplit: no dependency on numpy"
octave_abi="$(dpkg -s octave | sed -n 's/^Provides: .*\(octave-abi-[0-9]*\).*/\1/p')"
dpkg-deb -f "$(ls "$packages"/octave-tapsplit_*.deb)" Depends | grep -q "$octave_abi" ||
  fail "octave-tapsplit: no dependency on $octave_abi, the ABI of the Octave it was built against"
for program in "$deb_root"/usr/bin/tapsplit "$deb_root"/usr/bin/tapsplit-check "$python_folder"/tapsplit*.so \
               "$oct_folder"/tapsplit_*.oct; do
  file -L "$program" | grep -q ', stripped' || fail "deb: $(basename "$program") is not stripped"
done

echo "== deb: lintian"
# Every tag is shown, the informational ones too; an error or a warning fails the step.
for package in "${debs[@]}"; do
  lintian_status=0
  lintian --display-info --fail-on error,warning "$package" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
  echo "   $(basename "$package")"
  grep -v 'running with root privileges' "$scratch/lintian.log" | sed 's/^/      /' || true
  [ "$lintian_status" -eq 0 ] || fail "lintian: $(basename "$package") has errors or warnings (status $lintian_status)"
done

if [ "$failures" -ne 0 ]; then
  echo "package checks: $failures failed" >&2
  exit 1
fi
echo "package checks passed"
