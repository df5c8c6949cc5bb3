#!/usr/bin/env bash
# Installs the Debian packages of tools/deps.txt that are not installed yet; says nothing and
# returns at once when all of them are there.
set -euo pipefail

list="$(dirname "$0")/deps.txt"
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$list")

# dpkg-query names every installed package it knows; unknown ones go to stderr and are missing.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null \
            | awk '$NF == "installed" { print $1 }' || true)
missing=()
for package in "${wanted[@]}"; do
  grep -qxF -- "$package" <<<"$installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "deps: not root and no sudo; install these as root: ${missing[*]}" >&2
  exit 1
fi

# apt's and dpkg's long output goes to a log that is shown only when a step fails.
log=$(mktemp "${TMPDIR:-/tmp}/piperocket-deps.XXXXXX")
trap 'rm -f "$log"' EXIT
apt_get() {
  if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
       apt-get -q -y -o DPkg::Lock::Timeout=300 -o Dpkg::Use-Pty=0 "$@" >"$log" 2>&1; then
    echo "deps: 'apt-get $*' failed:" >&2
    tail -n 40 "$log" >&2
    return 1
  fi
}
install() { apt_get install --no-install-recommends "${missing[@]}"; }

# A fresh system has no package lists at all; otherwise try the lists there are first, and fetch
# new ones only when they turn out stale.
if ! compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then
  apt_get update
  install
elif ! install; then
  echo "deps: install failed; updating the package lists and trying once more" >&2
  apt_get update
  install
fi
