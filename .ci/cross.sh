#!/usr/bin/env bash
# The whole test suite on the two other platforms: the Windows build under
# Wine (build-windows) and the aarch64 Linux build under QEMU (build-aarch64).
# Installs what a fresh machine lacks, then configures, builds with warnings
# as errors and runs ctest for each, and says how long each step took. The
# Windows leg then builds the .zip package and runs what it holds under Wine.
#
#   .ci/cross.sh             both legs
#   .ci/cross.sh windows     one leg only (or: aarch64)
#
# JOBS bounds the compilers and tests run at once (8 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

legs=("$@")
[ ${#legs[@]} -gt 0 ] || legs=(windows aarch64)
for leg in "${legs[@]}"; do
  case "$leg" in
    windows|aarch64) ;;
    *) echo "cross.sh: unknown leg '$leg' (windows or aarch64)" >&2; exit 2 ;;
  esac
done

jobs="${JOBS:-8}"
# Under the emulators the differential number tests check a twentieth of
# their values: the same code paths, within CI's time.
export TAPSPLIT_PROPERTY_SCALE=0.05
timings=()
now() { date +%s; }
took() { timings+=("$(printf '%-26s %4d s' "$1" "$(( $(now) - $2 ))")"); }

# --- Packages -----------------------------------------------------------------
packages=(cmake make g++ googletest)
for leg in "${legs[@]}"; do
  case "$leg" in
    windows) packages+=(g++-mingw-w64-x86-64-posix wine64 wine groff-base unzip) ;;
    aarch64) packages+=(g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user) ;;
  esac
done
start=$(now)
bash .ci/install_missing.sh "${packages[@]}"
took "install" "$start"

# --- Wine: a prefix of its own, quiet, with no installer dialogs ----------------
wine_home=""
cleanup() {
  if [ -n "$wine_home" ]; then
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$wine_home"
  fi
}
trap cleanup EXIT

start_wine() {
  wine_home="$(mktemp -d "${TMPDIR:-/tmp}/tapsplit-wine.XXXXXX")"
  export WINEPREFIX="$wine_home/prefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEARCH=win64
  unset DISPLAY WAYLAND_DISPLAY
  # Made once here, so that no test or test listing pays for it or races it.
  if ! wineboot --init </dev/null >"$wine_home/wineboot.log" 2>&1; then
    cat "$wine_home/wineboot.log" >&2
    echo "cross.sh: wineboot failed" >&2
    exit 1
  fi
  wineserver -w
}

# --- One leg: configure, build, test --------------------------------------------
show_skips() {
  # GoogleTest's own reason follows each "Skipped" line in the test log.
  local log="$1/Testing/Temporary/LastTest.log"
  [ -f "$log" ] || return 0
  grep -h -A1 ': Skipped$' "$log" | grep -v -e ': Skipped$' -e '^--$' | sort | uniq -c | sed 's/^/   skipped: /' || true
}

# Called in a test of its result, where set -e does not hold: each step says
# for itself that it failed.
run_leg() {
  local leg="$1" toolchain="$2" folder="build-$1" start status=0
  echo "== $leg: configure and build in $folder"
  start=$(now)
  cmake -S . -B "$folder" -DCMAKE_TOOLCHAIN_FILE="cmake/$toolchain.cmake" -DTAPSPLIT_WERROR=ON \
        -DTAPSPLIT_BUILD_TESTS=ON -DTAPSPLIT_BUILD_BENCHMARKS=OFF -DTAPSPLIT_BUILD_FUZZERS=OFF </dev/null || return 1
  cmake --build "$folder" -j"$jobs" </dev/null || return 1
  took "$leg build" "$start"

  echo "== $leg: ctest"
  start=$(now)
  ctest --test-dir "$folder" --output-on-failure --no-tests=error -j"$jobs" </dev/null || status=$?
  took "$leg test" "$start"
  show_skips "$folder"
  return "$status"
}

# The Windows zip as a user meets it: built from the leg's build, its sum
# checked, unpacked, its contents in place, and its programs run under Wine on
# its own example. Called where set -e does not hold, as run_leg is.
check_zip() {
  local folder=build-windows packages zip root file zipped program base out="$wine_home/zip-lowpass64.rad2"
  echo "== windows: zip package"
  packages="$PWD/$folder/packages"
  rm -rf "$packages"
  (cd "$folder" && cpack --config CPackConfig.cmake </dev/null) || return 1
  zip="$(ls "$packages"/*.zip)" || return 1
  (cd "$packages" && sha256sum -c ./*.sha256) || return 1
  ls -l "$zip" | awk '{ printf "   %8d bytes  %s\n", $5, $NF }'
  unzip -q "$zip" -d "$wine_home/zip" || return 1
  root="$wine_home/zip/$(basename "$zip" .zip)"
  for file in README.md LICENSE.txt CHANGELOG.txt examples/lowpass64.txt examples/lowpass64.rad2 bin/tapsplit.exe; do
    [ -f "$root/$file" ] || { echo "zip: $file missing" >&2; return 1; }
  done
  for file in docs/numbers.md docs/lowpass64-response.svg; do
    if [ -f "$file" ] && [ ! -f "$root/$file" ]; then
      echo "zip: $file missing" >&2
      return 1
    fi
  done
  # Every text file has CR LF line ends; each made from a file of the tree is
  # that file with CR LF, and the radix-2 files, CR LF already, are the tree's
  # byte for byte. A zero byte near the start marks a binary.
  while IFS= read -r -d '' file; do
    [ "$(head -c 4096 "$file" | tr -cd '\000' | wc -c)" -eq 0 ] || continue
    perl -0777 -ne 'exit(/(?<!\r)\n/ ? 1 : 0)' "$file" || {
      echo "zip: ${file#"$root"/} has a line end without CR" >&2
      return 1
    }
  done < <(find "$root" -type f -print0)
  for file in README.md LICENSE CHANGELOG docs/numbers.md docs/lowpass64-response.svg examples/*; do
    zipped="$root/$file"
    case "$file" in LICENSE | CHANGELOG) zipped="$root/$file.txt" ;; esac
    [ -f "$zipped" ] || continue
    cmp -s "$zipped" <(perl -pe 's/(?<!\r)\n/\r\n/' "$file") || {
      echo "zip: ${zipped#"$root"/} is not $file with CR LF line ends" >&2
      return 1
    }
  done
  echo "   text files: CR LF line ends, the radix-2 files as the tree has them"
  # Each program's man page comes as plain text beside the guide.
  for program in "$root"/bin/*.exe; do
    base="$(basename "$program" .exe)"
    grep -q '^NAME' "$root/$base.txt" 2>/dev/null || { echo "zip: no plain-text man page $base.txt" >&2; return 1; }
  done
  (cd "$root" && wine bin/tapsplit.exe examples/lowpass64.txt "$out" </dev/null) || {
    echo "zip: tapsplit.exe ended with status $?" >&2
    return 1
  }
  cmp "$out" examples/lowpass64.rad2 || { echo "zip: tapsplit.exe's output differs from the shipped result" >&2; return 1; }
  echo "   tapsplit.exe: the zip's example converts to the shipped result"
  (cd "$root" && wine bin/tapsplit-check.exe examples/lowpass64.txt examples/lowpass64.rad2 </dev/null) || {
    echo "zip: tapsplit-check.exe ended with status $?" >&2
    return 1
  }
  echo "   tapsplit-check.exe: the zip's example and its result agree"
}

failed=()
for leg in "${legs[@]}"; do
  case "$leg" in
    windows)
      start=$(now)
      start_wine
      took "windows wine prefix" "$start"
      run_leg windows x86_64-w64-mingw32 || failed+=(windows)
      start=$(now)
      check_zip || failed+=("windows zip")
      took "windows zip" "$start"
      ;;
    aarch64)
      run_leg aarch64 aarch64-linux-gnu || failed+=(aarch64)
      ;;
  esac
done

echo "== times"
printf '   %s\n' "${timings[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "cross.sh: tests failed on: ${failed[*]}" >&2
  exit 1
fi
