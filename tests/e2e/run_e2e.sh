#!/bin/bash
# Runs the e2e window program with the SDL backend under Xvfb, moves the
# keyboard away and back with Alt held (as Alt+Tab does), clicks into its
# window with xdotool and checks the trace and the screenshot.
# Exit 77: skipped (no xvfb-run, xdotool or xev).
set -u
program=$1
check=$2
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null || ! command -v xev >/dev/null; then
  echo "skipped: xvfb-run, xdotool and xev are needed (make deps installs them)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELUMO_BACKEND=sdl VELUMO_SCALE=1 VELUMO_SCREEN=1024x768
export VELUMO_TRACE=$work/trace.txt VELUMO_SCREENSHOT=$work/screen.png VELUMO_RUNTIME_DIR=$work/runtime
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" &
  pid=$!
  id=$(timeout 10 xdotool search --sync --name "^Velumo$" | head -1)
  if [ -z "$id" ]; then echo "the host window did not appear"; kill $pid; exit 1; fi
  xdotool windowfocus --sync "$id" 2>/dev/null
  sleep 0.3
  # Alt down here and up in another window, then down there and up here
  # (Alt+Tab away and back): neither is a lone Alt for the program.
  xev -geometry 40x40+1200+0 >/dev/null &
  xev=$!
  other=$(timeout 10 xdotool search --sync --name "^Event Tester$" | head -1)
  xdotool keydown alt; sleep 0.1
  xdotool windowfocus --sync "$other"; sleep 0.1
  xdotool keyup alt keydown alt; sleep 0.1
  xdotool windowfocus --sync "$id"; sleep 0.1
  xdotool keyup alt; sleep 0.1
  kill $xev
  xdotool mousemove --window "$id" 300 280 click 1
  for i in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "the program did not end after the click"; kill $pid; exit 1; fi
  wait $pid
' "$program"
status=$?
echo "--- trace"; cat "$work/trace.txt" 2>/dev/null
[ $status -eq 0 ] || { echo "run failed ($status)"; exit 1; }
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" "$check" "$work/trace.txt" "$work/screen.png"
