#!/usr/bin/env python3
"""Checks the editor's end-to-end run: check_editor_e2e.py WORK SHOTS COLOURS...

For each colour depth: the trace shows the main window, the file dialog and
a clean exit; the splash covers the client area and is gone two seconds
later; the opened sequence fills the canvas; each menu drops below the bar.
"""
import sys

from PIL import Image

work, shots, depths = sys.argv[1], sys.argv[2], sys.argv[3:]
failures = []


def shot(name, depth):
    return Image.open(f"{shots}/{name}-{depth}.png").convert("RGB")


def differing(a, b, box):
    """Pixels of box (left, top, right, bottom) that differ between two shots."""
    left, top, right, bottom = box
    pa, pb = a.load(), b.load()
    return sum(1 for y in range(top, bottom) for x in range(left, right) if pa[x, y] != pb[x, y])


for depth in depths:
    trace = open(f"{work}/trace-{depth}.txt", encoding="cp1252").read()
    for line in ("window\tAnimator\tVelumo ONE\t", "window\t#32770\tOpen Sequence\t", "exit\t0"):
        if line not in trace:
            failures.append(f"{depth} colours: the trace lacks {line!r}")
    splash, empty, frame = shot("splash", depth), shot("empty", depth), shot("frame", depth)
    about_box = (150, 150, 350, 300)  # inside the About box, over the empty client area
    if differing(splash, empty, about_box) < 5000:
        failures.append(f"{depth} colours: the splash did not show or did not close")
    canvas = (90, 120, 330, 380)
    if differing(empty, frame, canvas) < 5000:
        failures.append(f"{depth} colours: the opened sequence does not show in the canvas")
    menus = {"file": 21, "edit": 59, "options": 109, "sequence": 177, "modify": 242, "animation": 308, "info": 365}
    for name, x in menus.items():
        drop = (x, 45, x + 100, 60)
        if differing(frame, shot(f"menu-{name}", depth), drop) < 200:
            failures.append(f"{depth} colours: the {name} menu did not open")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
