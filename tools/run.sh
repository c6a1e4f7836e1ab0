#!/usr/bin/env bash
# make run: starts the editor in the demonstrations' folder, so that
# File > Open Sequence finds them at once.
build=$(cd "${1:-build}" 2>/dev/null && pwd)
if [ -z "$build" ] || [ ! -x "$build/editor/velumo" ]; then
  echo "The editor is not built: run make build first." >&2
  exit 1
fi
[ -d "$build/demos" ] && cd "$build/demos"
exec "$build/editor/velumo"
