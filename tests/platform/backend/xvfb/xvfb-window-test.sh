#!/usr/bin/env bash
# Runs a program's real window on a virtual X display and drives it with real X input.
#
#   xvfb-window-test.sh READY_FILE ACTIONS -- PROGRAM [ARGUMENTS...]
#
# The program writes READY_FILE once its window shows what the actions expect. ACTIONS is a
# list of steps separated by ';', in window points from the top-left corner, or '@' for the
# steps the program wrote into READY_FILE (it knows where its targets are on screen; while it runs
# it may write new steps there, each new content is run once):
#   click X Y            press and release the left button at (X, Y)
#   drag X1 Y1 X2 Y2     press at (X1, Y1), move there in small steps, release at (X2, Y2)
#   key NAME             press and release a key (X key names: space, Escape, F12)
#   wait MS              pause
# The result is the program's exit status: the program checks what changed on screen.
set -euo pipefail

if [ -z "${PIPEROCKET_UNDER_XVFB:-}" ]; then
  export PIPEROCKET_UNDER_XVFB=1
  # -a picks a free display number, so tests can run side by side.
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

ready=$1
actions=$2
shift 2
[ "$1" = "--" ] && shift
rm -f "$ready"

"$@" &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT

for _ in $(seq 1 200); do
  [ -f "$ready" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.05
done
if [ ! -f "$ready" ]; then
  echo "xvfb-window-test: the program did not get ready" >&2
  wait "$program" || exit $?
  exit 1
fi
window=$(xdotool search --sync --onlyvisible --pid "$program" | head -n 1)

# Still running: an ended program stays a zombie, which kill -0 cannot tell apart, until waited for.
running() {
  local state
  state=$(ps -o stat= -p "$program" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}

run_steps() {
  local step
  IFS=';' read -ra steps <<<"$1"
  for step in "${steps[@]}"; do
    read -ra words <<<"$step"
    case "${words[0]:-}" in
      click) xdotool mousemove --window "$window" "${words[1]}" "${words[2]}" click 1 ;;
      drag)
        x1=${words[1]} y1=${words[2]} x2=${words[3]} y2=${words[4]}
        xdotool mousemove --window "$window" "$x1" "$y1" mousedown 1
        for i in $(seq 1 10); do
          xdotool mousemove --window "$window" $((x1 + (x2 - x1) * i / 10)) $((y1 + (y2 - y1) * i / 10))
          sleep 0.02
        done
        xdotool mouseup 1
        ;;
      key) xdotool key --window "$window" "${words[1]}" ;;
      wait) sleep "$(awk "BEGIN { print ${words[1]} / 1000 }")" ;;
      "") ;;
      *) echo "xvfb-window-test: unknown step '$step'" >&2; exit 2 ;;
    esac
  done
}

if [ "$actions" = "@" ]; then
  sent=""
  while running; do
    actions=$(cat "$ready" 2>/dev/null || true)
    if [ -n "$actions" ] && [ "$actions" != "$sent" ]; then
      run_steps "$actions"
      sent=$actions
    fi
    sleep 0.05
  done
else
  run_steps "$actions"
fi

trap - EXIT
wait "$program"
