#!/bin/sh
# Records again the games that `make test` replays (tests/app/replays/), after a change to the
# game that changes how they play (levels retuned, the flight or the board changed): a won level,
# a lost level (the rocket overheats) and a puzzle where a part is pulled back off the board.
# Usage: tools/record-replays.sh [GAME]   (GAME defaults to build/piperocket; `make replays`)
set -eu
game=${1:-build/piperocket}
dir=$(dirname "$0")/../tests/app/replays
mkdir -p "$dir"

# record NAME STATUS OPTIONS...: the bot's run with OPTIONS must exit with STATUS.
record() {
  name=$1 status=$2
  shift 2
  set +e
  "$game" --headless --autoplay 1 --digest-every 4 --record "$dir/$name.jsonl" "$@" >/dev/null 2>&1
  got=$?
  set -e
  if [ "$got" -ne "$status" ]; then
    echo "record-replays: $name: the game exited with $got, not $status" >&2
    exit 1
  fi
  "$game" --replay "$dir/$name.jsonl" >/dev/null 2>&1 || { echo "record-replays: $name does not replay" >&2; exit 1; }
  echo "recorded $dir/$name.jsonl"
}

record won-level 0 --seed 3
record lost-level 1 --seed 3 --bot-style reckless
record unplugged-puzzle 0 --seed 5 --bot-style fickle
