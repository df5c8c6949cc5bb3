#!/bin/sh
# A second game on a data directory that a running game holds is refused (exit 2, a message
# naming the directory and the other game's process); the save tool still reads the directory.
# Usage: second-game-on-one-directory.sh GAME TOOL DIR
set -u
game=$1 tool=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir"

"$game" --headless --frames 100000000 --data-dir "$dir/data" >"$dir/first.log" 2>&1 &
first=$!
trap 'kill -9 $first 2>/dev/null; wait $first 2>/dev/null' EXIT

# The first game holds the lock once its process id is in the lock file. Looked for until it is
# there or the game has ended, however long its start takes (CTest's timeout ends a hang).
until [ "$(cat "$dir/data/piperocket.lock" 2>/dev/null)" = "$first" ] && [ -f "$dir/data/savedata/DataSO_0.sdata" ]; do
  if ! kill -0 $first 2>/dev/null; then
    echo "the first game did not take the data directory:"; cat "$dir/first.log"; exit 1
  fi
  sleep 0.1
done

"$game" --headless --frames 30 --data-dir "$dir/data" >"$dir/second.log" 2>&1
code=$?
if [ $code -ne 2 ]; then echo "the second game exited $code, not 2:"; cat "$dir/second.log"; exit 1; fi
grep -q "the data directory '$dir/data' is in use by another game (process $first)" "$dir/second.log" || {
  echo "the refusal does not name the directory and the process $first:"; cat "$dir/second.log"; exit 1; }
if grep -q "Database" "$dir/second.log"; then echo "the second game touched the saves:"; cat "$dir/second.log"; exit 1; fi

"$tool" dump "$dir/data" || { echo "dump failed while the game runs"; exit 1; }
"$tool" check "$dir/data" || { echo "check failed while the game runs"; exit 1; }
echo "refused while process $first holds $dir/data"
