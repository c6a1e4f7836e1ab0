#!/bin/bash
# The real editor with the SDL backend under Xvfb and the desktop's clipboard:
# an area copied in the editor is read back with xclip as image/png and
# image/bmp; a PNG put there with xclip is pasted into a cleared frame and
# saved. The checker compares the pictures.
# Usage: run_clipboard_x11.sh VELUMO CHECK [OUT]
# Exit 77: skipped (no xvfb-run, xdotool, xclip or python3 with PIL).
set -u
velumo=$(realpath "$1")
check=$(realpath "$2")
out=${3:-}
for tool in xvfb-run xdotool xclip; do
  command -v $tool >/dev/null || { echo "skipped: $tool is needed (make deps installs it)"; exit 77; }
done
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" -c 'import PIL' 2>/dev/null || { echo "skipped: python3-pil is needed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "$out" ] || out=$work
"$py" "$check" make "$work" || exit 1
export VELUMO_BACKEND=sdl VELUMO_SCALE=1 VELUMO_SCREEN=1024x768 VELUMO_COLOURS=256
export VELUMO_RUNTIME_DIR=$work/runtime VELUMO_TRACE=$work/trace.txt
(cd "$work" && OUT=$out xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" &
  pid=$!
  id=$(timeout 10 xdotool search --sync --name "^Velumo" | head -1)
  if [ -z "$id" ]; then echo "the host window did not appear"; kill $pid; exit 1; fi
  xdotool windowfocus --sync "$id" 2>/dev/null
  sleep 4  # the start-up About box closes by itself
  key() { xdotool key "$1"; sleep 0.4; }
  at() { echo $((88 + 8 * $1)) $((117 + 8 * $2)); }
  key alt+f; key o; xdotool type --delay 40 SRC.BMP; key Return; sleep 1
  xdotool mousemove --window "$id" 433 61 click 1; sleep 0.4
  xdotool mousemove --window "$id" $(at 2 3) mousedown 1; sleep 0.2
  xdotool mousemove --window "$id" $(at 6 5); sleep 0.2
  xdotool mousemove --window "$id" $(at 11 8); sleep 0.2
  xdotool mouseup 1; sleep 0.3
  key alt+e; key o; sleep 0.3
  timeout 5 xclip -selection clipboard -t TARGETS -o > targets.txt
  timeout 5 xclip -selection clipboard -t image/png -o > copied.png
  timeout 5 xclip -selection clipboard -t image/bmp -o > copied.bmp
  xclip -selection clipboard -t image/png -i in.png
  sleep 0.5
  key alt+e; key l
  key shift+Insert
  xdotool mousemove --window "$id" $(at 18 19); sleep 0.2
  xdotool mousemove --window "$id" $(at 20 20); sleep 0.3
  import -window "$id" "$OUT/placing.png" 2>/dev/null
  xdotool click 1; sleep 0.5
  import -window "$id" "$OUT/pasted.png" 2>/dev/null
  key alt+f; key s; sleep 0.5; xdotool type --delay 40 OUT.BMP; key Return; sleep 1
  key alt+f; key q
  for i in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "the editor did not end on Quit"; kill $pid; exit 1; fi
  wait $pid
' "$velumo") || { echo "the run failed"; exit 1; }
"$py" "$check" check "$work"
