#!/usr/bin/env bash
# Installs the npm packages of a folder's package-lock.json (npm ci) when they are missing or
# older than the lock; says nothing when they are there. Debian's npm comes first when there is
# no npm at all.
set -euo pipefail

folder=$1
[ -f "$folder/node_modules/.package-lock.json" ] && [ "$folder/node_modules/.package-lock.json" -nt "$folder/package-lock.json" ] && exit 0

if ! command -v npm >/dev/null 2>&1; then
  echo "deps: installing npm"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=300 install --no-install-recommends npm >/dev/null
fi
echo "deps: npm ci in $folder"
(cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
