"""Checks the e2e run: the window was shown, the Alt strokes that crossed
the focus changes opened no menu and left Alt up, the click reached the
window at the place clicked, the program ended, and the screenshot shows
the window."""
import sys

from PIL import Image

trace_path, screen_path = sys.argv[1], sys.argv[2]
lines = [l.rstrip("\n").split("\t") for l in open(trace_path, encoding="latin-1")]
failures = []
if ["window", "E2eWindow", "Velumo e2e", "100", "80", "400", "300"] not in lines:
    failures.append("no window line for the shown window")
clicks = [l for l in lines if l[0] == "click"]
# 300,280 in the host window is screen (300,280): client = minus the window
# origin and the frame and caption (4 + 19).
if clicks != [["click", str(300 - 100 - 4), str(280 - 80 - 4 - 19)]]:
    failures.append("click lines %r" % clicks)
if ["keymenu"] in lines:
    failures.append("an Alt pressed or released in another window opened the menu")
if ["alt", "up"] not in lines:
    failures.append("Alt is still down at the click: %r" % [l for l in lines if l[0] == "alt"])
if ["exit", "0"] not in lines:
    failures.append("no exit 0 line")
image = Image.open(screen_path).convert("RGB")
if image.size != (1024, 768):
    failures.append("screenshot size %r" % (image.size,))
checks = {
    "active caption": ((250, 80 + 10), (0, 0, 128)),
    "client area": ((150, 200), (255, 255, 255)),
    "click mark": ((300, 280), (0, 0, 0)),
    "desktop": ((900, 700), (0, 128, 128)),
}
for name, (point, colour) in checks.items():
    if image.getpixel(point) != colour:
        failures.append("%s at %r is %r, not %r" % (name, point, image.getpixel(point), colour))
if failures:
    print("\n".join(failures))
    sys.exit(1)
print("e2e: the window was shown, clicked and captured")
