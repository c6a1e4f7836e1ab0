// Creating pens and brushes.
#include "gdi/gdi_objects.h"

using namespace w16::gdi;

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return HPEN();
  auto pen = std::make_unique<PenObject>();
  pen->style = style;
  // A width of 0 or less becomes 1, the thinnest line addLine draws.
  pen->width = width < 1 ? 1 : width;
  pen->colour = colour;
  return handle_cast<HPEN>(addObject(std::move(pen)));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  return pen ? CreatePen(pen->lopnStyle, pen->lopnWidthX, pen->lopnColor) : HPEN();
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto brush = std::make_unique<BrushObject>();
  brush->style = BS_SOLID;
  brush->colour = colour;
  return handle_cast<HBRUSH>(addObject(std::move(brush)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  BitmapObject* b = findBitmap(bitmap);
  if (!b) return HBRUSH();
  // The brush keeps its own copy of the top-left 8x8 pixels.
  auto brush = std::make_unique<BrushObject>();
  brush->style = BS_PATTERN;
  const Surface& s = b->surface();
  // The pattern keeps the bitmap's depth, so a monochrome bitmap gives a monochrome pattern.
  brush->pattern = makeSurface(8, 8, s.bitsPixel);
  // A bitmap smaller than 8x8 repeats to fill the pattern: with a width of 4, column 6 is read
  // from column 2.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) brush->pattern.row(y)[x] = s.row(y % s.height)[x % s.width];
  return handle_cast<HBRUSH>(addObject(std::move(brush)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return HBRUSH();
  switch (brush->lbStyle) {
    case BS_NULL:
      // This is the shared stock brush, not a new one; DeleteObject accepts it and leaves it
      // alive.
      return handle_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_PATTERN:
      // For this style lbHatch carries the bitmap's handle, of which the low 16 bits are used.
      return CreatePatternBrush(HBITMAP(WORD(brush->lbHatch)));
    default:
      // Hatches are drawn solid: the programs use none.
      return CreateSolidBrush(brush->lbColor);
  }
}
