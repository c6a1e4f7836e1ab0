#!/usr/bin/env bash
# make run: starts the editor; until it exists, the player on the first
# demonstration sequence; otherwise says what there is to show.
build=${1:-build}
if [ -x "$build/editor/velumo" ]; then
  exec "$build/editor/velumo"
elif [ -x "$build/player/velplay" ] && [ -f "$build/demos/INTRO.ANS" ]; then
  cd "$build/demos" && exec ../player/velplay INTRO.ANS
else
  echo "Nothing to show yet: the editor and the demonstration sequences are not built."
fi
