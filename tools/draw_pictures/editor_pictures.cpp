// The editor's pictures: the faces of the four tool buttons (pressed and
// released), the canvas grid patterns, the film strips of the frame views,
// the swap cursor and the two icons.
#include "pictures.h"
#include "pixel_font.h"

namespace pictures {
namespace {

constexpr int CellWidth = 30;
constexpr int CellHeight = 29;

// A raised (released) or sunken (pressed) button cell at x.
void bevel(Canvas& c, int x, bool pressed) {
  const int r = x + CellWidth - 1, b = CellHeight - 1;
  c.fill(x, 0, x + CellWidth, CellHeight, pressed ? Grey : Silver);
  c.fill(x + 2, 2, r - 1, b - 1, Silver);
  if (pressed)  // a chosen cell looks pushed in and lit
    for (int y = 3; y < b - 1; ++y)
      for (int i = x + 3 + (y % 2); i < r - 1; i += 2) c.set(i, y, White);
  // The outline, then the light and shadow edges two pixels wide.
  c.fill(x, 0, r + 1, 1, Black);
  c.fill(x, b, r + 1, b + 1, Black);
  c.fill(x, 0, x + 1, b + 1, Black);
  c.fill(r, 0, r + 1, b + 1, Black);
  const Colour light = pressed ? Grey : White, dark = pressed ? Silver : Grey;
  c.fill(x + 1, 1, r, 3, light);
  c.fill(x + 1, 1, x + 3, b, light);
  if (pressed) {  // a black inner edge keeps the pushed-in look on two colours too
    c.fill(x + 1, 1, r, 2, Black);
    c.fill(x + 1, 1, x + 2, b, Black);
  }
  c.fill(x + 1, b - 2, r, b, dark);
  c.fill(r - 2, 1, r, b, dark);
  if (!pressed) {
    c.set(r - 2, 1, Silver);
    c.set(x + 1, b - 2, Silver);
  }
}

// A small "x" sign and a digit, for the zoom cells.
void zoomLabel(Canvas& c, int x, int y, char digit, Colour ink) {
  for (int i = 0; i < 7; ++i) {
    c.set(x + i, y + 6 + i, ink);
    c.set(x + 6 - i, y + 6 + i, ink);
  }
  drawText(c, x + 9, y, std::string_view(&digit, 1), ink, 2);
}

void doubleArrow(Canvas& c, int x, int y, bool left, Colour ink) {
  for (int n = 0; n < 2; ++n)
    for (int i = 0; i < 6; ++i) {
      const int column = left ? x + n * 7 + i : x + n * 7 + 5 - i;
      c.fill(column, y + 6 - i, column + 1, y + 7 + i, ink);
    }
}

// The nine drawing tools, each drawn into the cell at x with its content
// shifted by one pixel when pressed.
void toolPicture(Canvas& c, int tool, int x, int d) {
  const int l = x + 8 + d, t = 7 + d;  // a 14 x 14 area
  switch (tool) {
    case 0:  // a dot
      c.fill(l + 5, t + 5, l + 9, t + 9, Black);
      break;
    case 1:  // a line
      c.line(l, t + 13, l + 13, t, Black);
      c.line(l + 1, t + 13, l + 13, t + 1, Black);
      break;
    case 2:  // a rectangle
      c.fill(l, t + 1, l + 14, t + 3, Black);
      c.fill(l, t + 11, l + 14, t + 13, Black);
      c.fill(l, t + 1, l + 2, t + 13, Black);
      c.fill(l + 12, t + 1, l + 14, t + 13, Black);
      break;
    case 3:  // a circle
      for (int y = 0; y < 15; ++y)
        for (int x2 = 0; x2 < 15; ++x2) {
          const double dx = x2 - 7, dy = y - 7, r2 = dx * dx + dy * dy;
          if (r2 > 5.2 * 5.2 && r2 <= 7.2 * 7.2) c.set(l + x2, t + y, Black);
        }
      break;
    case 4: {  // a star (a polygon)
      const int px[] = {7, 9, 14, 10, 12, 7, 2, 4, 0, 5};
      const int py[] = {0, 5, 5, 8, 14, 10, 14, 8, 5, 5};
      for (int i = 0; i < 10; ++i) {
        const int j = (i + 1) % 10;
        c.line(l + px[i], t + py[i], l + px[j], t + py[j], Black);
      }
      break;
    }
    case 5:  // a paint roller
      c.fill(l, t, l + 12, t + 5, Red);
      c.fill(l, t, l + 12, t + 1, Black);
      c.fill(l, t + 4, l + 12, t + 5, Black);
      c.fill(l, t, l + 1, t + 5, Black);
      c.fill(l + 11, t, l + 12, t + 5, Black);
      c.fill(l + 12, t + 2, l + 14, t + 3, Black);
      c.fill(l + 13, t + 2, l + 14, t + 8, Black);
      c.fill(l + 6, t + 7, l + 14, t + 8, Black);
      c.fill(l + 6, t + 7, l + 7, t + 10, Black);
      c.fill(l + 5, t + 10, l + 8, t + 14, Maroon);
      break;
    case 6:  // a spray can
      c.fill(l + 3, t + 5, l + 10, t + 14, Blue);
      c.fill(l + 3, t + 5, l + 10, t + 6, Black);
      c.fill(l + 5, t + 2, l + 8, t + 5, Black);
      for (int i = 0; i < 4; ++i) c.set(l + 10 + (i % 2) * 2, t + i, Black);
      c.set(l + 13, t + 1, Black);
      break;
    case 7:  // the letter A
      drawText(c, l + 2, t, "A", Black, 2);
      break;
    case 8:  // a dotted rectangle
      for (int i = 0; i < 14; i += 2) {
        c.set(l + i, t + 1, Black);
        c.set(l + i, t + 12, Black);
      }
      for (int i = 1; i < 13; i += 2) {
        c.set(l, t + i, Black);
        c.set(l + 13, t + i, Black);
      }
      break;
    default:
      break;
  }
}

}  // namespace

Canvas drawToolButtonFace(int button, bool pressed) {
  static constexpr int cells[4] = {3, 1, 1, 9};
  Canvas c(cells[button] * CellWidth, CellHeight, Silver);
  const int d = pressed ? 1 : 0;
  for (int cell = 0; cell < cells[button]; ++cell) {
    const int x = cell * CellWidth;
    bevel(c, x, pressed);
    switch (button) {
      case 0:
        zoomLabel(c, x + 6 + d, 7 + d, "248"[cell], pressed ? Navy : Black);
        break;
      case 1:
        doubleArrow(c, x + 8 + d, 8 + d, true, pressed ? Navy : Black);
        break;
      case 2:
        doubleArrow(c, x + 9 + d, 8 + d, false, pressed ? Navy : Black);
        break;
      default:
        toolPicture(c, cell, x, d);
        break;
    }
  }
  return c;
}

Canvas drawGridPattern(int zoom) {
  // White cells with their right column and bottom row black.
  Canvas c(8, 8, White);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (x % zoom == zoom - 1 || y % zoom == zoom - 1) c.set(x, y, Black);
  return c;
}

Canvas drawFilmStrip(int width, int height) {
  // An olive band with black oval holes every 12 pixels.
  Canvas c(width, height, Olive);
  const int holeTop = height >= 20 ? 6 : 2, holeBottom = height >= 20 ? 14 : 8;
  for (int x = 2; x < width; x += 12) {
    c.fill(x + 1, holeTop, x + 7, holeBottom, Black);
    c.fill(x, holeTop + 1, x + 8, holeBottom - 1, Black);
  }
  return c;
}

Canvas drawSwapCursor() {
  // Two arrows, left and right, around a frame.
  Canvas c(32, 32, IconTransparent);
  c.fill(9, 6, 23, 26, White);
  c.fill(9, 6, 23, 7, Black);
  c.fill(9, 25, 23, 26, Black);
  c.fill(9, 6, 10, 26, Black);
  c.fill(22, 6, 23, 26, Black);
  for (int i = 0; i < 5; ++i) {
    c.fill(1 + i, 16 - i, 2 + i, 17 + i, Black);
    c.fill(30 - i, 16 - i, 31 - i, 17 + i, Black);
  }
  c.fill(1, 16, 9, 17, Black);
  c.fill(23, 16, 31, 17, Black);
  return c;
}

Canvas drawEditorIcon() {
  // A palette with colour blobs and a brush.
  Canvas c(32, 32, IconTransparent);
  c.disc(15, 16, 13.5, Black);
  c.disc(15, 16, 12.5, Olive);
  c.disc(11, 21, 3.2, IconTransparent);
  c.disc(9, 11, 2.6, Red);
  c.disc(16, 8, 2.6, Yellow);
  c.disc(22, 12, 2.6, Blue);
  c.disc(22, 20, 2.6, Lime);
  c.disc(16, 25, 2.2, White);
  c.line(20, 29, 30, 3, Maroon);
  c.line(21, 29, 31, 3, Maroon);
  c.fill(28, 1, 31, 5, Black);
  return c;
}

Canvas drawAnimationIcon() {
  // A film strip with a running figure's three frames.
  Canvas c(32, 32, IconTransparent);
  c.fill(0, 5, 32, 27, Olive);
  for (int x = 1; x < 32; x += 5) {
    c.fill(x, 6, x + 3, 9, Black);
    c.fill(x, 23, x + 3, 26, Black);
  }
  for (int f = 0; f < 3; ++f) {
    const int x = 1 + f * 10;
    c.fill(x, 10, x + 9, 22, White);
    c.disc(x + 4.5, 16 - (f == 1 ? 3 : 0), 2.5, Red);
  }
  return c;
}

}  // namespace pictures
