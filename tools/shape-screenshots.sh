#!/bin/sh
# Takes the screenshots of every phase at three phone shapes (docs/screenshots/shapes/): 9:16,
# 9:19.5 with a notch and a home bar, and a 3:4 tablet. Each is the game's own picture, offscreen,
# from a new game with the same seed.
# Usage: tools/shape-screenshots.sh [GAME] [FOLDER]   (build/piperocket, docs/screenshots/shapes)
set -eu
game=${1:-build/piperocket}
folder=${2:-$(dirname "$0")/../docs/screenshots/shapes}
mkdir -p "$folder"

# shoot NAME SIZE INSETS: the start screen, the puzzle with the bag full, the board built, the
# ignition, halfway up the race, the level won (the reward counted in), the level lost.
shoot() {
  name=$1 size=$2 insets=$3
  for stage in initial bag puzzle ignition race end failed; do
    data=$(mktemp -d)
    case $stage in
      initial) set -- --frames 90 ;;
      end) set -- --bot-until end --frames 100 ;;
      *) set -- --bot-until "$stage" --frames 2 ;;
    esac
    "$game" --window "$size" --safe-area "$insets" --seed 1 --data-dir "$data" "$@" \
      --screenshot "$folder/$name-$stage.png" >/dev/null 2>&1 || { echo "shape-screenshots: $name $stage failed" >&2; exit 1; }
    rm -rf "$data"
  done
  echo "shape-screenshots: $folder/$name-*.png"
}

shoot 9x16 360x640 0,0,0,0
shoot 9x19.5 390x844 47,0,34,0
shoot 3x4 768x1024 0,0,0,0
