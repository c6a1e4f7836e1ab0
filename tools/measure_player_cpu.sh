#!/usr/bin/env bash
# The player's CPU use while it plays for some seconds of real time, as a
# percentage of one core (user + system time over real time):
#   - WIDE: sixty frames of 1024 x 580, each filling the window, one a tick
#     (make_demos WIDE draws them), on the null backend in real time and
#     under Xvfb with the SDL backend (there also the X server's own share);
#   - each demonstration as it ships, under Xvfb with the SDL backend.
# The screen is 1024 x 768 at 256 colours, shown at scale 1.
# Usage: tools/measure_player_cpu.sh [build folder] [seconds]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-20}
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
if ! cmake --build "$build" -j8 --target velplay demos make_demos >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  exit 1
fi
mkdir -p "$work/demos" "$work/wide" "$work/runtime"
cp "$build"/demos/*.BMP "$build"/demos/*.ANS "$work/demos/"
(cd "$work/wide" && env -u VELUMO_DRIVES VELUMO_BACKEND=null VELUMO_COLOURS=256 VELUMO_SCREEN=1024x768 \
  "$build/demos/make_demos" WIDE)

ticks=$(getconf CLK_TCK)
# user + system clock ticks of a process so far
process_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure LABEL FOLDER SEQUENCE [VAR=value ...]: plays SEQUENCE in FOLDER and
# prints the player's share (and the X server's, when one runs).
measure() {
  local label=$1 folder=$2 sequence=$3
  shift 3
  local times x0=0 x1=0
  [ -n "$xvfb_pid" ] && x0=$(process_ticks "$xvfb_pid")
  times=$( { TIMEFORMAT='%U %S %R'; time (cd "$folder" && env -u VELUMO_DRIVES VELUMO_COLOURS=256 \
    VELUMO_SCREEN=1024x768 VELUMO_SCALE=1 VELUMO_RUNTIME_DIR="$work/runtime" \
    VELUMO_EXIT_AFTER_MS=$((seconds * 1000)) "$@" "$build/player/velplay" "$sequence" >/dev/null 2>&1); } 2>&1)
  [ -n "$xvfb_pid" ] && x1=$(process_ticks "$xvfb_pid")
  awk -v label="$label" -v x=$((x1 - x0)) -v hz="$ticks" -v xserver="${xvfb_pid:+yes}" '{
    line = sprintf("%-34s player %5.2f%% of one core (user %ss, system %ss, real %ss)",
                   label, ($1 + $2) * 100 / $3, $1, $2, $3)
    if (xserver == "yes") line = line sprintf(", X server %5.2f%%", x / hz * 100 / $3)
    print line }' <<<"$times"
}

measure "WIDE, null backend" "$work/wide" WIDE.ANS VELUMO_BACKEND=null VELUMO_CLOCK=real

if ! command -v Xvfb >/dev/null; then
  echo "no Xvfb: the SDL cases are left out (make deps installs it)" >&2
  exit 0
fi
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

measure "WIDE, SDL under Xvfb" "$work/wide" WIDE.ANS VELUMO_BACKEND=sdl
for demo in BALL INTRO TROLLEY WKVELU; do
  measure "$demo, SDL under Xvfb" "$work/demos" "$demo.ANS" VELUMO_BACKEND=sdl
done
