#!/bin/bash
# Installs from the disks of `make disks` headless, as a person's script
# would: OK in the dialog, disk 2 into drive A: when asked, OK to the final
# message. Then every file that landed is compared with its disk, byte for
# byte, the desktop entries with the installed programs, and a demonstration
# is started from its entry with gio launch (when gio is there).
#
#   install_from_disks.sh DISKS_FOLDER
set -u
disks=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/trace.txt" ] && sed -n 1,40p "$work/trace.txt"; exit 1; }

for f in DISK1/VELSETUP.EXE DISK1/VELUMO.EXE DISK2/VELUMO.HLP; do
  [ -f "$disks/$f" ] || fail "the disks lack $f"
done

mkdir -p "$work/home"
cat > "$work/install.script" <<'END'
at 500 key ENTER
at 1500 insert A 2
at 1600 key ENTER
at 4000 key ENTER
END
(
  cd "$work/home" || exit 1  # C: is the working folder at start
  export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
  export VELUMO_BACKEND=null VELUMO_PROGMAN=xdg VELUMO_RUNTIME_DIR=$work/runtime
  export VELUMO_SCRIPT=$work/install.script VELUMO_TRACE=$work/trace.txt
  export VELUMO_DRIVES="A=$disks/DISK1|$disks/DISK2"
  # A disk question that is never answered would be asked for ever.
  timeout 60 "$disks/DISK1/VELSETUP.EXE"
)
status=$?
[ $status -eq 1 ] || fail "the setup ended with $status"
grep -q $'^msgbox\tEnd of installation\tVelumo was installed sucessfully' "$work/trace.txt" ||
  fail "no final message"

installed=$work/home/VELUMO
expected=0
for disk in DISK1 DISK2; do
  for f in "$disks/$disk"/*; do
    name=$(basename "$f")
    [ "$name" = VELSETUP.EXE ] && continue
    expected=$((expected + 1))
    cmp -s "$f" "$installed/$name" || fail "$name did not land as it is on $disk"
  done
done
landed=$(find "$installed" -type f | wc -l)
[ "$landed" -eq "$expected" ] || fail "$landed files landed, $expected expected"

apps=$work/home/.local/share/applications
entries=$(ls "$apps"/velumo-velumo-*.desktop 2>/dev/null | wc -l)
[ "$entries" -eq 5 ] || fail "$entries desktop entries, 5 expected (the editor and four demonstrations)"
for entry in "$apps"/velumo-velumo-*.desktop; do
  program=$(sed -n 's/^Exec="\([^"]*\)".*/\1/p' "$entry")
  [ -x "$program" ] && [ "$(dirname "$program")" = "$installed" ] || fail "$entry starts \"$program\""
  grep -qx "Path=$installed" "$entry" || fail "$entry does not start in $installed"
done

if command -v gio >/dev/null; then
  (
    cd /
    export VELUMO_BACKEND=null VELUMO_EXIT_AFTER_MS=1000 VELUMO_RUNTIME_DIR=$work/runtime
    export VELUMO_TRACE=$work/ball.txt
    gio launch "$apps/velumo-velumo-ball.desktop"
  ) || fail "gio cannot start the Ball entry"
  for i in $(seq 100); do grep -q '^exit' "$work/ball.txt" 2>/dev/null && break; sleep 0.1; done
  grep -q $'^window\tAnimation\tBall' "$work/ball.txt" 2>/dev/null || fail "the Ball entry showed no animation"
  grep -qx $'exit\t0' "$work/ball.txt" || fail "the Ball entry's player did not end well"
fi
echo "installed $expected files and $entries desktop entries from $disks"
