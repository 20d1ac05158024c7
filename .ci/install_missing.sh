#!/usr/bin/env bash
# Installs those of the named Debian packages that this machine lacks, without
# asking anything: a fresh machine has only what its kind ships.
set -euo pipefail
need=()
for pkg in "$@"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || need+=("$pkg")
done
[ ${#need[@]} -gt 0 ] || exit 0
echo "== installing: ${need[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q </dev/null
apt-get install -y -q --no-install-recommends "${need[@]}" </dev/null
