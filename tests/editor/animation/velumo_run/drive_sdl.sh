#!/bin/sh
# Runs the editor ($1) on the SDL backend inside the X display this script
# was started in and drives it with xdotool as a user would: New frame
# 40 x 30, the red colour, three pixels, the Window dialog as it comes, Run.
# The editor saves its screen at the end (VELUMO_SCREENSHOT).
VELUMO_BACKEND=sdl VELUMO_EXIT_AFTER_MS=${VELUMO_EXIT_AFTER_MS:-16000} "$1" &
editor=$!
win=""
for i in $(seq 1 100); do
  win=$(xdotool search --name "Velumo" 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { kill "$editor"; exit 2; }
# The About box of the start closes itself.
sleep 5
key() { xdotool key --window "$win" "$1"; sleep 0.5; }
click() { xdotool mousemove --window "$win" "$1" "$2"; sleep 0.2; xdotool click 1; sleep 0.4; }
key alt+f
key n
key Tab
xdotool type --window "$win" 40; sleep 0.3
key Tab
xdotool type --window "$win" 30; sleep 0.3
key Return
sleep 0.5
click 43 164
click 100 130
click 108 130
click 116 138
key alt+a
key w
sleep 0.5
key Return
key F9
wait "$editor"
