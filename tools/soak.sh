#!/usr/bin/env bash
# The soak run: the sanitizer build of the game lets the bot play LEVELS levels headless for each
# seed, all seeds at once, each run saving into a data directory of its own. A run fails on a
# sanitizer report (AddressSanitizer, LeakSanitizer at exit, UndefinedBehaviorSanitizer), an error
# line of the game's log, a level that does not end (the bot's bound on a race, or no level line
# for SOAK_LEVEL_SECONDS of wall time), a save that does not follow the levels, or memory that
# grows with the levels played. Lost levels are counted, not failures: the bot may lose.
#
#   tools/soak.sh GAME LEVELS SEED...       e.g. tools/soak.sh build-asan/piperocket 1000 1 2 3
#
# Peak memory at level N is the process's resident high-water mark (VmHWM), start-up included,
# as the game reads it from /proc/self/status when its Nth level has ended (--memory). The kernel
# updates that mark lazily (memory handed back can take it down again), so the figure is the
# largest one read at any level up to N. AddressSanitizer holds freed
# memory in a quarantine and its allocator keeps caches; both grow up to a cap and then hold still.
# The quarantine is kept small (SOAK_QUARANTINE_MB, default 16) so that it is full long before
# level 100; from there on nothing may grow: the peak at the last level may exceed the peak at
# level 100 by SOAK_GROWTH_KB at most (default 4096, the size a leak of 4 KB per level would pass
# after a thousand levels; LeakSanitizer reports any unreachable block at exit anyway).
set -uo pipefail

if [ $# -lt 3 ]; then
  echo "usage: $0 GAME LEVELS SEED..." >&2
  exit 2
fi
game=$1
levels=$2
shift 2
seeds=("$@")
level_seconds=${SOAK_LEVEL_SECONDS:-300}
growth_kb=${SOAK_GROWTH_KB:-4096}
quarantine_mb=${SOAK_QUARANTINE_MB:-16}

if ! [[ "$levels" =~ ^[1-9][0-9]*$ ]]; then
  echo "soak: LEVELS must be a positive number, not '$levels'" >&2
  exit 2
fi
if [ ! -x "$game" ]; then
  echo "soak: no game at '$game' (build it first)" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/piperocket-soak-XXXXXX") || exit 2
baseline=$((levels < 100 ? levels : 100))

# Without detect_stack_use_after_return, which make test-asan has: its fake stacks make a level
# take half again as long, and the test suite covers the same code with it.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:quarantine_size_mb=${quarantine_mb}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# saved_level FILE: the level number the save file holds, empty when there is none.
saved_level() {
  grep -ao '"level":[0-9]*' "$1" 2>/dev/null | head -n 1 | cut -d: -f2
}

# One seed's run, into $work/seed-SEED/: the bot's table (table.txt), the log and the sanitizers'
# reports (stderr.txt), memory per level (memory.csv: level,peak_kb,resident_kb), problems
# (failures.txt, one line each) and a summary line for the report (summary.txt).
soak_seed() {
  local seed=$1
  local dir=$work/seed-$seed
  mkdir -p "$dir/data"
  mkfifo "$dir/table.fifo"
  : >"$dir/failures.txt"
  : >"$dir/level-failures.txt"
  # Problems of single levels go after those of the whole run, which are read first.
  local fail="$dir/level-failures.txt"
  local save="$dir/data/savedata/DataSO_0.sdata"
  local begin=$SECONDS

  "$game" --headless --autoplay "$levels" --seed "$seed" --memory --data-dir "$dir/data" >"$dir/table.fifo" \
    2>"$dir/stderr.txt" &
  local pid=$!

  local played=0 won=0 lost=0 line level result money last_level=0 last_result="" last_money="" status=0 expected peak=0
  echo "level,peak_kb,resident_kb" >"$dir/memory.csv"
  exec 3<"$dir/table.fifo"
  while true; do
    IFS= read -r -t "$level_seconds" line <&3
    status=$?
    if [ $status -gt 128 ]; then
      echo "level $((played + 1)) did not end within ${level_seconds} s of wall time: stopped" >>"$dir/failures.txt"
      kill "$pid" 2>/dev/null
      break
    fi
    [ $status -ne 0 ] && break
    echo "$line" >>"$dir/table.txt"
    if [[ "$line" =~ ^memory:\ level=([0-9]+)\ peak_kb=([0-9]+)\ resident_kb=([0-9]+)$ ]]; then
      [ "${BASH_REMATCH[2]}" -gt "$peak" ] && peak=${BASH_REMATCH[2]}
      echo "${BASH_REMATCH[1]},$peak,${BASH_REMATCH[3]}" >>"$dir/memory.csv"
      continue
    fi
    [[ "$line" == level=* ]] || continue
    played=$((played + 1))
    level=$(sed -n 's/^level=\([0-9]*\) .*/\1/p' <<<"$line")
    result=$(sed -n 's/.* result=\([a-z]*\) .*/\1/p' <<<"$line")
    money=$(sed -n 's/.* money=\([^ ]*\)$/\1/p' <<<"$line")
    if [ "$result" = won ]; then won=$((won + 1)); else lost=$((lost + 1)); fi
    # The level's end is saved (the reward; NEXT, which may already have been tapped, saves the
    # next level's number), and the levels go on past the authored list.
    local saved
    saved=$(saved_level "$save")
    if [ -z "$level" ] || { [ "$saved" != "$level" ] && [ "$saved" != "$((level + 1))" ]; }; then
      echo "level $played ('$line'): the save holds level '${saved}'" >>"$fail"
    fi
    if [ "$played" -gt 1 ]; then
      [ "$last_result" = won ] && expected=$((last_level + 1)) || expected=$last_level
      [ "$level" = "$expected" ] || echo "level $played is numbered $level after '$last_result' level $last_level" >>"$fail"
    fi
    last_level=$level
    last_result=$result
    last_money=$money
  done
  exec 3<&-
  fail="$dir/failures.txt"
  wait "$pid"
  local rc=$?
  local minutes
  minutes=$(awk -v s=$((SECONDS - begin)) 'BEGIN { printf "%.1f", s / 60 }')

  # Exit status 1 with every level played is the bot's word for a lost level.
  if [ $rc -ne 0 ] && ! { [ $rc -eq 1 ] && [ $lost -gt 0 ] && [ $played -eq "$levels" ]; }; then
    echo "the game exited with status $rc" >>"$fail"
  fi
  [ $played -eq "$levels" ] || echo "the bot played $played of $levels levels" >>"$fail"
  grep -q '^autoplay: ' "$dir/table.txt" 2>/dev/null || echo "the bot printed no summary line" >>"$fail"
  local errors reports
  errors=$(grep -c '^Error: ' "$dir/stderr.txt")
  [ "$errors" -eq 0 ] || echo "$errors error lines in the log, the first: $(grep -m 1 '^Error: ' "$dir/stderr.txt")" >>"$fail"
  reports=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:|^SUMMARY: [A-Za-z]*Sanitizer' "$dir/stderr.txt")
  [ "$reports" -eq 0 ] || echo "sanitizer reports: $(grep -m 1 -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/stderr.txt")" >>"$fail"
  # After the last level the bot taps NEXT or RETRY and waits for the level: that is saved too.
  if [ $played -gt 0 ]; then
    local final_level final_money
    final_level=$(saved_level "$save")
    final_money=$(grep -ao '"money":[0-9.e+-]*' "$save" 2>/dev/null | head -n 1 | cut -d: -f2)
    [ "$last_result" = won ] && expected=$((last_level + 1)) || expected=$last_level
    [ "$final_level" = "$expected" ] || echo "the save ends at level '$final_level', not $expected" >>"$fail"
    awk -v a="$final_money" -v b="$last_money" 'BEGIN { exit !(a != "" && a + 0 == b + 0) }' ||
      echo "the save ends with money '$final_money', the bot's table with $last_money" >>"$fail"
  fi

  # Memory at the first level, at the baseline and at the last one: the peak and, after it, the
  # resident size then.
  local first base last
  first=$(awk -F, '$1 == 1 { print $2 }' "$dir/memory.csv")
  base=$(awk -F, -v n="$baseline" '$1 == n { print $2 }' "$dir/memory.csv")
  last=$(awk -F, -v n="$levels" '$1 == n { print $2 }' "$dir/memory.csv")
  resident() { awk -F, -v n="$1" '$1 == n { print $3 }' "$dir/memory.csv"; }
  if [ -n "$base" ] && [ -n "$last" ]; then
    [ $((last - base)) -le "$growth_kb" ] ||
      echo "the peak memory grew by $((last - base)) kB from level $baseline to level $levels" >>"$fail"
  elif [ $played -eq "$levels" ]; then
    echo "the memory of level $baseline or $levels could not be read" >>"$fail"
  fi
  printf 'seed %-4s levels=%s won=%s lost=%s minutes=%s  peak (resident) kB: level 1 %s (%s), level %s %s (%s), level %s %s (%s)\n' \
    "$seed" "$played" "$won" "$lost" "$minutes" "${first:-?}" "$(resident 1)" "$baseline" "${base:-?}" \
    "$(resident "$baseline")" "$levels" "${last:-?}" "$(resident "$levels")" >"$dir/summary.txt"
  cat "$dir/level-failures.txt" >>"$fail"
}

echo "soak: $levels levels for each of the seeds ${seeds[*]}, all at once ($game; results in $work)"
begin=$SECONDS
for seed in "${seeds[@]}"; do
  soak_seed "$seed" &
done
wait

failed=0
for seed in "${seeds[@]}"; do
  dir=$work/seed-$seed
  cat "$dir/summary.txt"
  # The first problems; a fault that repeats at every level would drown the others.
  head -n 10 "$dir/failures.txt" | sed 's/^/  FAILED: /'
  problems=$(wc -l <"$dir/failures.txt")
  [ "$problems" -le 10 ] || echo "  ... and $((problems - 10)) more in $dir/failures.txt"
  [ "$problems" -eq 0 ] || failed=1
done
echo "soak: $((SECONDS - begin)) s in all; the peak memory is the resident high-water mark at the level's end"
if [ $failed -ne 0 ]; then
  echo "soak: FAILED (the game's log and the sanitizers' reports: $work/seed-*/stderr.txt)"
  exit 1
fi
echo "soak: passed"
rm -rf "$work"
