#!/bin/bash
# The real editor with the SDL backend under Xvfb, driven by xdotool: the
# splash closes by itself, File > Open Sequence picks a demonstration in the
# file dialog, every menu opens, Quit ends it. Screenshots of each step go to
# OUT (kept when given), at each colour depth of COLOURS.
# Usage: run_editor_e2e.sh VELUMO DEMOS CHECK [OUT] [COLOURS]
# Exit 77: skipped (no xvfb-run, xdotool or ImageMagick's import).
set -u
velumo=$1
demos=$2
check=$3
out=${4:-}
colours=${5:-"256 16 2"}
for tool in xvfb-run xdotool import; do
  command -v $tool >/dev/null || { echo "skipped: $tool is needed (make deps installs it)"; exit 77; }
done
[ -f "$demos/BALL.ANS" ] || { echo "skipped: the demonstrations are not built"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "$out" ] || out=$work/shots
mkdir -p "$out"
status=0
for c in $colours; do
  export VELUMO_BACKEND=sdl VELUMO_SCALE=1 VELUMO_SCREEN=1024x768 VELUMO_COLOURS=$c
  export VELUMO_TRACE=$work/trace-$c.txt VELUMO_RUNTIME_DIR=$work/runtime-$c
  (cd "$demos" && OUT=$out C=$c xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    shot() { import -window "$id" "$OUT/$1-$C.png"; }
    menu() { xdotool mousemove --window "$id" $2 30 click 1; sleep 0.5; shot "menu-$1";
             xdotool key Escape; sleep 0.1; xdotool key Escape; sleep 0.2; }
    "$0" &
    pid=$!
    id=$(timeout 10 xdotool search --sync --name "^Velumo$" | head -1)
    if [ -z "$id" ]; then echo "the host window did not appear"; kill $pid; exit 1; fi
    xdotool windowfocus --sync "$id" 2>/dev/null
    sleep 0.5; shot splash
    sleep 2.5; shot empty
    menu file 21
    xdotool key alt+f; sleep 0.3; xdotool key p; sleep 0.8; shot opendlg
    xdotool type --delay 50 BALL.ANS; xdotool key Return; sleep 1.5; shot frame
    menu file 21; menu edit 59; menu options 109; menu sequence 177
    menu modify 242; menu animation 308; menu info 365
    xdotool key alt+f; sleep 0.3; xdotool key q
    for i in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then echo "the editor did not end on Quit"; kill $pid; exit 1; fi
    wait $pid
  ' "$velumo") || { echo "run at $c colours failed"; status=1; }
  echo "--- trace at $c colours"; cat "$work/trace-$c.txt" 2>/dev/null
done
[ $status -eq 0 ] || exit 1
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" "$check" "$work" "$out" $colours
