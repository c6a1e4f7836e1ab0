#!/bin/bash
# make install into a fresh prefix, then as the desktop would: the file type
# of a demonstration, "gio open" playing it in the installed player under
# Xvfb, and the thumbnailer's Exec line making its thumbnail.
# Exit 77: skipped (no xvfb-run, gio or update-mime-database).
set -u
build=$1
source=$2
for tool in xvfb-run gio update-mime-database; do
  command -v $tool >/dev/null || { echo "skipped: $tool is needed (make deps installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/pre fix"  # a blank the Exec lines must quote
bash "$source/tools/install.sh" "$build" "$prefix" || exit 1
mkdir "$work/demos" && cp "$build"/demos/BALL* "$work/demos/"
export XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_CONFIG_HOME="$work/config"
# The type as the desktop's file manager sees it, from the shared MIME
# database (xdg-mime outside a desktop session asks file(1) instead).
type=$(gio info -a standard::content-type "$work/demos/BALL.ANS" | sed -n 's/^ *standard::content-type: //p')
[ "$type" = application/x-velumo-sequence ] || { echo "file type: $type"; exit 1; }

export VELUMO_EXIT_AFTER_MS=2500 VELUMO_SCREENSHOT="$work/played.png" VELUMO_SCALE=1 VELUMO_RUNTIME_DIR="$work/rt"
export VELUMO_TRACE="$work/trace.txt"
timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  gio open "$0" || exit 1
  for i in $(seq 150); do [ -f "$VELUMO_SCREENSHOT" ] && grep -q "^exit" "$VELUMO_TRACE" 2>/dev/null && exit 0; sleep 0.1; done
  echo "the player did not show and end"; exit 1
' "$work/demos/BALL.ANS" || exit 1
grep -q "^window	Animation	Ball" "$work/trace.txt" || { echo "no Ball window:"; cat "$work/trace.txt"; exit 1; }

# The thumbnailer as a desktop runs it: its Exec line split by the entry's
# quoting rules, %s %i %o filled in.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/thumbnailers/velumo.thumbnailer")
py=/usr/bin/python3  # Debian's, with PIL
[ -x "$py" ] || py=python3
"$py" - "$exec_line" "$work/demos/BALL.ANS" "$work/thumb.png" <<'PY' || exit 1
import shlex, subprocess, sys
line, source, out = sys.argv[1:]
args = [{"%s": "96", "%i": source, "%o": out}.get(a, a) for a in shlex.split(line)]
sys.exit(subprocess.run(args).returncode)
PY
"$py" - "$work/thumb.png" <<'PY'
import sys
from PIL import Image
thumb = Image.open(sys.argv[1]).convert("RGB")
assert max(thumb.size) == 96, thumb.size
colours = {thumb.getpixel((x, y)) for x in range(thumb.width) for y in range(thumb.height)}
assert len(colours) > 4, "the thumbnail shows the ball over the background"
print("thumbnail", thumb.size, len(colours), "colours")
PY
