// The spray gun: while the button is held, each tick of the canvas's timer
// sets at most one dot at a random offset around the mouse.
#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/paint/tool_internal.h"

namespace {

struct SprayShape {
  int tries, range, shift, leastSum, greatestSum, greatestDifference;
};

// Accepted offsets form a diamond around the cursor; rejected draws fall
// into the 3 x 3 square around it.
constexpr SprayShape Shapes[3] = {
    {8, 3, 1, 1, 3, 1},
    {10, 5, 2, 1, 7, 3},
    {15, 7, 3, 2, 10, 4},
};

int randomBelow(int n) { return int(long(Rand()) * n / 32768); }

POINT sprayOffset(const SprayShape& s) {
  int a = randomBelow(s.range), b = randomBelow(s.range);
  const int sum = a + b;
  if (sum < s.leastSum || sum > s.greatestSum || a - b > s.greatestDifference ||
      b - a > s.greatestDifference) {
    a = randomBelow(3) - 1;
    b = randomBelow(3) - 1;
    return POINT{a, b};
  }
  return POINT{a - s.shift, b - s.shift};
}

bool hasCurrentColour(POINT p) {
  if (p.x < 0 || p.y < 0 || p.x >= FrameWidth || p.y >= FrameHeight) return false;
  return int(GetNearestPaletteIndex(CurrentPalette, GetPixel(FrameDC, p.x, p.y))) == CurrentColour;
}

void stopSpray(HWND canvas) { KillTimer(canvas, SprayTimer); }

}  // namespace

void sprayPress(HWND canvas) {
  SetTimer(canvas, SprayTimer, 10, nullptr);
  markFrameModified();
}

void sprayRelease(HWND canvas) { stopSpray(canvas); }

void sprayTick(HWND canvas) {
  POINT cursor;
  GetCursorPos(&cursor);
  // A release the canvas never saw (outside it, or with Shift) also ends it.
  if (WindowFromPoint(cursor) != canvas || GetAsyncKeyState(VK_LBUTTON) >= 0) {
    stopSpray(canvas);
    return;
  }
  const SprayShape& shape = Shapes[SpraySize >= 0 && SpraySize <= 2 ? SpraySize : 1];
  selectFrameForDrawing();
  POINT offset{};
  for (int tries = shape.tries; tries > 0;) {
    offset = sprayOffset(shape);
    if (!hasCurrentColour(POINT{MousePixel.x + offset.x, MousePixel.y + offset.y})) break;
    --tries;
  }
  const POINT cell = MouseCell, pixel = MousePixel;
  MouseCell = POINT{cell.x + offset.x, cell.y + offset.y};
  MousePixel = POINT{pixel.x + offset.x, pixel.y + offset.y};
  HDC dc = GetDC(canvas);
  plotPoint(dc, PALETTEINDEX(WORD(CurrentColour)));
  ReleaseDC(canvas, dc);
  MouseCell = cell;
  MousePixel = pixel;
}
