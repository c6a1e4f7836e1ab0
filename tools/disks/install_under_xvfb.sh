#!/bin/bash
# Installs the suite from the disks of `make disks` as a person at the SDL
# window would, under Xvfb: OK in the setup dialog, Ctrl+Alt+2 to change to
# disk 2 when asked, OK to the final message. Then starts the editor and a
# demonstration through the desktop entries the setup made, as a desktop
# starts them (gio launch), with none of the suite's own settings.
# Screenshots and traces go to OUT/shots; the home folder used is OUT/home
# (the installation goes to OUT/home/VELUMO).
#
#   tools/disks/install_under_xvfb.sh build/disks /tmp/velumo-install
set -eu
disks=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
rm -rf "${out:?}"/*
mkdir -p "$out/home" "$out/shots"
export HOME=$out/home XDG_DATA_HOME=$out/home/.local/share XDG_CONFIG_HOME=$out/home/.config
export DISKS=$disks OUT=$out
cd "$out/home"  # C: is the working folder at start

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  shot() { import -window root "$OUT/shots/$1.png"; }
  waitfor() {  # a trace line starting so, for up to 10 s
    for i in $(seq 100); do grep -q "^$1" "$2" 2>/dev/null && return 0; sleep 0.1; done
    echo "no \"$1\" in $2"; return 1
  }
  VELUMO_BACKEND=sdl VELUMO_SCALE=1 VELUMO_TRACE=$OUT/setup-trace.txt VELUMO_DRIVES="A=$DISKS/DISK1|$DISKS/DISK2" \
    "$DISKS/DISK1/VELSETUP.EXE" & pid=$!
  id=$(timeout 10 xdotool search --sync --name "^Velumo$" | head -1)
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  waitfor "window	#32770	Velumo - Setup" "$OUT/setup-trace.txt"
  sleep 0.5; shot 1-setup
  xdotool mousemove --window "$id" 530 324 click 1  # OK
  waitfor "msgbox	Request" "$OUT/setup-trace.txt"
  sleep 0.5; shot 2-disk-question
  xdotool key ctrl+alt+2
  waitfor "disk	A	2" "$OUT/setup-trace.txt"
  xdotool key Return
  waitfor "msgbox	End of installation" "$OUT/setup-trace.txt"
  sleep 0.5; shot 3-installed
  xdotool key Return
  wait $pid || true

  apps=$XDG_DATA_HOME/applications
  grep -H "^Exec=" "$apps"/velumo-*.desktop > "$OUT/exec-lines.txt"
  for item in velumo ball; do
    env -u VELUMO_BACKEND VELUMO_TRACE=$OUT/$item-trace.txt gio launch "$apps/velumo-velumo-$item.desktop"
    waitfor "window" "$OUT/$item-trace.txt"
    sleep 2; shot 4-started-$item
    xdotool search --name "^Velumo$" | while read w; do xdotool windowkill "$w" 2>/dev/null || true; done
    sleep 1
  done
'
cat "$out/setup-trace.txt"
echo "--- desktop entries"
cat "$out/exec-lines.txt"
echo "--- started from them"
cat "$out"/velumo-trace.txt "$out"/ball-trace.txt
ls "$out/shots"
