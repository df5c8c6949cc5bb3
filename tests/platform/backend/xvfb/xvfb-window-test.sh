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
#   wait N               let the program run N frames
# The program writes the number of frames it has run to READY_FILE.frame after every frame; this
# harness writes the steps it has sent to READY_FILE.sent. Nothing waits for time to pass: the
# harness waits for the program's frames and the program counts its frames from the steps sent,
# so a slow machine only makes the test slower. (CTest's timeout ends a program that hangs.)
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
rm -f "$ready" "$ready.frame" "$ready.sent"

"$@" &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT

# Polled, not timed: each wait below ends on what the program did, however long that takes.
poll() { sleep 0.01; }

# Still running: an ended program stays a zombie, which kill -0 cannot tell apart, until waited for.
running() {
  local state
  state=$(ps -o stat= -p "$program" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}

while [ ! -f "$ready" ] && running; do poll; done
if [ ! -f "$ready" ]; then
  echo "xvfb-window-test: the program did not get ready" >&2
  wait "$program" || exit $?
  exit 1
fi
window=$(xdotool search --sync --onlyvisible --pid "$program" | head -n 1)

frame() { cat "$ready.frame" 2>/dev/null || echo 0; }

# Until the program has run N more frames (or ended).
frames_later() {
  local until=$(($(frame) + $1))
  while running && [ "$(frame)" -lt "$until" ]; do poll; done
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
        # The engine keeps one pointer position a frame: hold still for frames around the press and
        # the release, and give each move a frame of its own, so every one is seen where it happened.
        xdotool mousemove --window "$window" "$x1" "$y1" mousedown 1
        frames_later 3
        for i in $(seq 1 10); do
          xdotool mousemove --window "$window" $((x1 + (x2 - x1) * i / 10)) $((y1 + (y2 - y1) * i / 10))
          frames_later 1
        done
        frames_later 3
        xdotool mouseup 1
        ;;
      key) xdotool key --window "$window" "${words[1]}" ;;
      wait) frames_later "${words[1]}" ;;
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
      printf '%s\n' "$sent" >"$ready.sent.partial" && mv "$ready.sent.partial" "$ready.sent"
    fi
    poll
  done
else
  run_steps "$actions"
  printf '%s\n' "$actions" >"$ready.sent.partial" && mv "$ready.sent.partial" "$ready.sent"
fi

trap - EXIT
wait "$program"
