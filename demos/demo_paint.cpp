/*
 * Paints shaded shapes on a palette display by ordered dithering, and wraps plain GDI drawing.
 * Colours are worked out as Rgb values in floating point; putDithered shifts each one by a
 * position-dependent amount and sets the nearest entry of CurrentPalette. The gradient functions
 * are built on it, with gradientPolygon using a flat marker fill to find its inside. The other
 * helpers take a ready COLORREF and put the DC's previous objects back before deleting their own.
 * ColourMode, CurrentPalette and TransparentColour are globals that must be set before dithering
 * starts.
 */
#include "demos/demo_paint.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "seqfile/seqfile.h"

namespace {
// Holds each of 0 to 15 once, spread so that neighbouring thresholds differ widely and the pattern
// looks even.
constexpr int Bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Clamping comes before the cast, which would otherwise wrap: 270 becomes 255, not 14.
BYTE clampByte(double v) { return BYTE(std::clamp(int(std::lround(v)), 0, 255)); }

struct PaletteView {
  std::array<PALETTEENTRY, 256> entries{};
  int count = 0;
};

PaletteView currentEntries() {
  PaletteView view;
  // Modes other than 256 and 2 are read as 16 entries.
  view.count = ColourMode == 256 ? 256 : ColourMode == 2 ? 2 : 16;
  GetPaletteEntries(CurrentPalette, 0, UINT(view.count), view.entries.data());
  return view;
}

// The nearest entry, leaving out the transparent colour when asked.
int nearest(const PaletteView& view, BYTE r, BYTE g, BYTE b, bool skipTransparent) {
  int best = 0;
  // A negative distance means that no entry has been accepted yet. If all were skipped, index 0 is
  // returned.
  long bestDistance = -1;
  for (int i = 0; i < view.count; ++i) {
    const PALETTEENTRY& e = view.entries[std::size_t(i)];
    if (skipTransparent && RGB(e.peRed, e.peGreen, e.peBlue) == TransparentColour) continue;
    const long dr = long(e.peRed) - r, dg = long(e.peGreen) - g, db = long(e.peBlue) - b;
    // Squared differences are weighted by channel: being 10 off costs 400 in green, 300 in red and
    // 200 in blue. The strict comparison below keeps the lowest index on a tie.
    const long distance = dr * dr * 3 + dg * dg * 4 + db * db * 2;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// Coarser palettes need a wider pattern to blend their colours.
double ditherSpread() { return ColourMode == 256 ? 34.0 : 72.0; }

// Holds a brush and a pen selected in a DC for the length of a scope. The destructor reselects the
// old pair first, since GDI objects must not be deleted while selected. Copying is disabled
// because two owners would delete the same handles.
class Tools {
 public:
  Tools(HDC dc, COLORREF fill, COLORREF line, int lineWidth)
      : dc_(dc), brush_(CreateSolidBrush(fill)), pen_(CreatePen(PS_SOLID, lineWidth, line)) {
    oldBrush_ = SelectObject(dc_, brush_);
    oldPen_ = SelectObject(dc_, pen_);
  }
  ~Tools() {
    SelectObject(dc_, oldBrush_);
    SelectObject(dc_, oldPen_);
    DeleteObject(brush_);
    DeleteObject(pen_);
  }
  Tools(const Tools&) = delete;
  Tools& operator=(const Tools&) = delete;

 private:
  HDC dc_;
  HBRUSH brush_, oldBrush_;
  HPEN pen_, oldPen_;
};
}  // namespace

// t = 0 gives a and t = 1 gives b; 100 and 200 at 0.25 give 125. Results aren't limited to 0 to
// 255 here, which is left to clampByte.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scaled(Rgb c, double factor) { return {c.r * factor, c.g * factor, c.b * factor}; }
COLORREF flat(Rgb c) { return PALETTERGB(clampByte(c.r), clampByte(c.g), clampByte(c.b)); }

void putDithered(HDC dc, int x, int y, Rgb colour, bool sprite) {
  static PaletteView view;
  static HPALETTE viewOf = nullptr;
  static int viewMode = 0;
  // The entries are kept between calls, as fetching them for each pixel would be slow, and are
  // read again when the palette handle or the mode changes.
  if (viewOf != CurrentPalette || viewMode != ColourMode) {
    view = currentEntries();
    viewOf = CurrentPalette;
    viewMode = ColourMode;
  }
  // The offset is centred on zero, so the average colour is kept: at 256 colours it runs from
  // -15.9 to +15.9, otherwise from -33.75 to +33.75. Taking x and y modulo 4 ties the pattern to
  // the surface, so adjoining shapes match up.
  const double t = ((Bayer4[y & 3][x & 3] + 0.5) / 16.0 - 0.5) * ditherSpread();
  const int index =
      nearest(view, clampByte(colour.r + t), clampByte(colour.g + t), clampByte(colour.b + t), sprite);
  SetPixel(dc, x, y, PALETTEINDEX(WORD(index)));
}

void verticalGradient(HDC dc, const RECT& area, Rgb top, Rgb bottom, bool sprite) {
  // One less than the row count, so the last row gets exactly the bottom colour: with 10 rows, row
  // 9 gives 9 / 9 = 1. The minimum of 1 avoids dividing by zero for a single row.
  const int height = std::max(1L, long(area.bottom - area.top - 1));
  for (int y = area.top; y < area.bottom; ++y) {
    const Rgb c = mix(top, bottom, double(y - area.top) / height);
    for (int x = area.left; x < area.right; ++x) putDithered(dc, x, y, c, sprite);
  }
}

void gradientPolygon(HDC dc, const std::vector<POINT>& points, Rgb top, Rgb bottom, COLORREF line) {
  // Filled with a marker colour first; the shading then replaces the marker.
  const COLORREF marker = ColourMode == 256 ? RGB(255, 0, 128) : RGB(255, 0, 255);
  fillPolygon(dc, points, PALETTERGB(GetRValue(marker), GetGValue(marker), GetBValue(marker)), line);
  // Needs at least one point. The box's right and bottom are exclusive, hence the + 1 when it
  // grows.
  RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const POINT& p : points) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x + 1);
    box.bottom = std::max(box.bottom, p.y + 1);
  }
  const double height = std::max(1L, long(box.bottom - box.top - 1));
  // Only pixels that read back as the marker are shaded, so the outline and the surroundings stay,
  // provided they don't have the marker's colour.
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (GetPixel(dc, x, y) == marker) putDithered(dc, x, y, mix(top, bottom, (y - box.top) / height));
}

void fillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT r{left, top, right, bottom};
  // FillRect leaves out the right and bottom edges: 0 to 10 paints columns 0 to 9.
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void fillEllipse(HDC dc, int left, int top, int right, int bottom, COLORREF fill, COLORREF line,
                 int lineWidth) {
  Tools tools(dc, fill, line, lineWidth);
  Ellipse(dc, left, top, right, bottom);
}

void outlineEllipse(HDC dc, int left, int top, int right, int bottom, COLORREF line, int lineWidth) {
  HPEN pen = CreatePen(PS_SOLID, lineWidth, line);
  HPEN oldPen = SelectObject(dc, pen);
  // The null brush leaves the inside as it was. It is a stock object, so only the pen is deleted.
  HBRUSH oldBrush = SelectObject(dc, handle_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  Ellipse(dc, left, top, right, bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void fillPolygon(HDC dc, const std::vector<POINT>& points, COLORREF fill, COLORREF line, int lineWidth) {
  Tools tools(dc, fill, line, lineWidth);
  Polygon(dc, points.data(), int(points.size()));
}

void drawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width) {
  HPEN pen = CreatePen(PS_SOLID, width, colour);
  HPEN old = SelectObject(dc, pen);
  MoveTo(dc, x1, y1);
  // LineTo stops short of its end point, so a thin line doesn't colour (x2, y2) itself.
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void drawText(HDC dc, int x, int y, const std::string& text, const TextStyle& style, COLORREF colour,
              bool centred) {
  // A negative height asks for the character height without internal leading, rather than the cell
  // height.
  HFONT font =
      CreateFont(-style.height, 0, 0, 0, style.weight, style.italic, 0, 0, 0, 0, 0, 0, 0, style.face);
  HFONT old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  // Measured after the font is selected, as the extent depends on it; its low word is the width. A
  // text 60 wide centred on x = 100 starts at 70.
  if (centred) x -= LOWORD(GetTextExtent(dc, text.data(), int(text.size()))) / 2;
  TextOut(dc, x, y, text.data(), int(text.size()));
  SelectObject(dc, old);
  DeleteObject(font);
}
