#!/usr/bin/env bash
# make install: the programs, the sequence file type, the desktop entries,
# the thumbnailer and the icons under PREFIX (default ~/.local); the desktop's
# databases are brought up to date where their tools are installed.
set -euo pipefail
build=${1:-build}
prefix=${2:-$HOME/.local}
here=$(cd "$(dirname "$0")/.." && pwd)
desktop=$here/resources/desktop
bin=$prefix/bin
share=$prefix/share

# A program as one word of an Exec line: quoted when its path holds a blank
# or a character the desktop entry rules reserve. A folder with a quote, a
# backslash, a dollar, a backquote, a bar, a per cent or an ampersand is
# refused rather than escaped.
case $bin in
  *[\"\\\`\$\|%\&]*) echo "install: the folder $bin cannot be named in a desktop entry" >&2; exit 1 ;;
esac
execword() {
  case $bin in
    *[[:space:]\'\>\<\~\;\*\?\#\(\)]*) printf '"%s/%s"' "$bin" "$1" ;;
    *) printf '%s/%s' "$bin" "$1" ;;
  esac
}

install -d "$bin" "$share/mime/packages" "$share/applications" "$share/thumbnailers" \
  "$share/icons/hicolor/32x32/apps" "$share/icons/hicolor/32x32/mimetypes"
for p in editor/velumo player/velplay setup/velsetup export/velexport export/velthumb; do
  [ -x "$build/$p" ] && install -m 0755 "$build/$p" "$bin/"
done
install -m 0644 "$desktop/velumo-sequence.xml" "$share/mime/packages/"
fill() {
  sed -e "s|@VELPLAY@|$(execword velplay)|; s|@VELUMO@|$(execword velumo)|; s|@VELTHUMB@|$(execword velthumb)|; s|@VELTHUMBPATH@|$bin/velthumb|" "$1"
}
fill "$desktop/velplay.desktop.in" > "$share/applications/velplay.desktop"
fill "$desktop/velumo.desktop.in" > "$share/applications/velumo.desktop"
fill "$desktop/velumo.thumbnailer.in" > "$share/thumbnailers/velumo.thumbnailer"

icon() {  # source .ICO, destination .png
  if [ -f "$1" ] && command -v convert >/dev/null; then convert "$1[0]" "$2" 2>/dev/null || true; fi
}
editor_icon=$here/resources/editor/ICON.ICO
[ -f "$editor_icon" ] || editor_icon=$here/resources/player/FILM.ICO
icon "$editor_icon" "$share/icons/hicolor/32x32/apps/velumo.png"
icon "$here/resources/player/FILM.ICO" "$share/icons/hicolor/32x32/apps/velplay.png"
icon "$here/resources/player/FILM.ICO" "$share/icons/hicolor/32x32/mimetypes/application-x-velumo-sequence.png"

command -v update-mime-database >/dev/null && update-mime-database "$share/mime" >/dev/null 2>&1 || true
command -v update-desktop-database >/dev/null && update-desktop-database "$share/applications" >/dev/null 2>&1 || true
command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$share/icons/hicolor" 2>/dev/null || true
echo "Installed into $prefix"
