#!/usr/bin/env bash
# The player's CPU use while it plays a 1024 x 580 sequence for 20 s of real
# time: the BALL demonstration widened to that window, played on the null
# backend in real time and on SDL's dummy video driver.
# Usage: tools/measure_player_cpu.sh [build folder] [seconds]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cmake --build "$build" -j8 --target velplay demos >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  exit 1
fi
cp "$build"/demos/BALL*.BMP "$build"/demos/BALL.ANS "$work"/
# The window's width and height: 16-bit words after "AS" and 14 header bytes.
printf '\x00\x04\x44\x02' | dd of="$work/BALL.ANS" bs=1 seek=16 conv=notrunc status=none
mkdir -p "$work/runtime"

# Prints user + system seconds over real seconds as a percentage of one core.
measure() {
  local label=$1
  shift
  local times
  times=$( { TIMEFORMAT='%U %S %R'; time env -u VELUMO_DRIVES VELUMO_COLOURS=256 VELUMO_SCREEN=1024x768 \
    VELUMO_RUNTIME_DIR="$work/runtime" VELUMO_EXIT_AFTER_MS=$((seconds * 1000)) "$@" \
    "$build/player/velplay" BALL.ANS >/dev/null 2>&1; } 2>&1)
  awk -v label="$label" '{ printf "%-28s %5.2f%% of one core (user %ss, system %ss, real %ss)\n",
    label, ($1 + $2) * 100 / $3, $1, $2, $3 }' <<<"$times"
}

cd "$work"
measure "null backend, real time" VELUMO_BACKEND=null VELUMO_CLOCK=real
measure "SDL backend, dummy driver" VELUMO_BACKEND=sdl SDL_VIDEODRIVER=dummy
