#!/usr/bin/env bash
# Puts the web page together in OUT: the linked game from the web build, the page, its manifest,
# the icons (drawn by the desktop game's own renderer, offscreen) and the service worker stamped
# with the build's name, a hash of every other file, so that a new build replaces the cached one.
#
#   tools/web-page.sh WEB_BUILD_DIR DESKTOP_GAME OUT
set -euo pipefail
web_build=$1 game=$2 out=$3
page=app/piperocket/web

rm -rf "$out" && mkdir -p "$out"
cp "$web_build"/web/piperocket.{js,wasm,data} "$page"/index.html "$page"/manifest.webmanifest "$out"/

# The icons: the "Icon" scene rendered square, in a data directory of its own (the player's saves
# are neither read nor locked).
data=$(mktemp -d "${TMPDIR:-/tmp}/piperocket-icon-XXXXXX")
trap 'rm -rf "$data"' EXIT
for size in 192 512; do
  if ! "$game" --scene Icon --window "${size}x${size}" --frames 3 --data-dir "$data" \
       --screenshot "$out/icon-$size.png" >"$data/log" 2>&1; then
    cat "$data/log" >&2
    echo "web: drawing the ${size} px icon failed" >&2
    exit 1
  fi
done

build=$(cd "$out" && sha256sum -- * | sha256sum | cut -c1-16)
sed "s/@BUILD@/$build/" "$page"/service-worker.js >"$out"/service-worker.js
echo "web: the game is in $out ($(du -ch "$out"/* | tail -1 | cut -f1), build $build); make serve plays it on a phone"
