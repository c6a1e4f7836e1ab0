#!/bin/bash
# The display server cuts the program off (as when the desktop kills a
# client, or the session ends): the program must say so and end, not spin
# on the dead connection.
# Exit 77: skipped (no xvfb-run or xdotool).
set -u
program=$1
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skipped: xvfb-run and xdotool are needed (make deps installs them)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELUMO_BACKEND=sdl VELUMO_SCALE=1 VELUMO_SCREEN=640x480 VELUMO_RUNTIME_DIR=$work/runtime
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$0" 2>"$1" &
  pid=$!
  id=$(timeout 10 xdotool search --sync --name "^Velumo$" | head -1)
  if [ -z "$id" ]; then echo "the host window did not appear"; kill $pid; exit 1; fi
  xdotool windowkill "$id"
  for i in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "the program went on after losing its display"; kill -9 $pid; exit 1; fi
  wait $pid
  status=$?
  [ $status -eq 1 ] || { echo "exit status $status, not 1"; exit 1; }
' "$program" "$work/stderr.txt"
status=$?
cat "$work/stderr.txt"
[ $status -eq 0 ] || exit 1
grep -q "^velumo: the connection to the display was lost$" "$work/stderr.txt" || { echo "no message"; exit 1; }
