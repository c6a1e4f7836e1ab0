// Painting rectangles and pixels, and the drawing entry points of the text
// module.
#include <algorithm>

#include "gdi/colour_match.h"
#include "gdi/gdi_objects.h"
#include "gdi/raster.h"

namespace w16::gdi {

// The pattern's phase can stay zero because all its cells are equal.
void fillLogicalRect(HDC dc, const RECT& logical, BYTE index) {
  DcState* s = dcFromHandle(dc);
  if (!s) return;
  BrushPattern solid = solidPattern(*s, index);
  ropDeviceRect(*s, s->toDevice(logical), 0xF0, &solid);
}

// The mask holds one byte per pixel in rows of width bytes without padding. Nonzero bytes store
// the index, and zero bytes leave the surface as it is.
void drawCoverageMask(HDC dc, int x, int y, const BYTE* mask, int width, int height, BYTE index) {
  DcState* s = dcFromHandle(dc);
  Surface* surface = s ? s->surface() : nullptr;
  if (!surface || !mask || width <= 0 || height <= 0) return;
  POINT o = s->toDevice(x, y);
  RECT area{o.x, o.y, o.x + width, o.y + height};
  const BYTE value = BYTE(index & depthMask(surface->bitsPixel));
  for (const RECT& clip : s->clipRects()) {
    RECT r = intersectRects(area, clip);
    if (rectEmpty(r)) continue;
    for (int dy = r.top; dy < r.bottom; ++dy) {
      // Skips the mask rows and columns cut off by the clip: with o.x = 10 and r.left = 13,
      // reading starts 3 bytes into the row.
      const BYTE* m = mask + std::size_t(dy - o.y) * std::size_t(width) + (r.left - o.x);
      BYTE* p = surface->row(dy) + r.left;
      for (int i = 0; i < r.right - r.left; ++i)
        if (m[i]) p[i] = value;
    }
    s->touched(r);
  }
}

}  // namespace w16::gdi

using namespace w16::gdi;

// Returns 0 only for a bad DC or a null rectangle. A hollow brush paints nothing and still returns
// 1.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DcState* s = dcFromHandle(dc);
  if (!s || !rect) return 0;
  BrushPattern pattern = realiseBrush(*s, brush);
  // Classic FillRect paints exactly the rectangle: nothing for an inverted one.
  if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  ropDeviceRect(*s, s->toDevice(*rect), 0xF0, &pattern);
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DcState* s = dcFromHandle(dc);
  if (!s || !rect) return 0;
  if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  BrushPattern pattern = realiseBrush(*s, brush);
  RECT d = s->toDevice(*rect);
  // The top and bottom rows take the corners, so the side columns run from top + 1 to bottom - 1.
  // At a device height of 2 or less the columns are empty and ropDeviceRect drops them. At height
  // 1 both rows coincide, which is harmless because 0xF0 copies the pattern.
  ropDeviceRect(*s, RECT{d.left, d.top, d.right, d.top + 1}, 0xF0, &pattern);
  ropDeviceRect(*s, RECT{d.left, d.bottom - 1, d.right, d.bottom}, 0xF0, &pattern);
  ropDeviceRect(*s, RECT{d.left, d.top + 1, d.left + 1, d.bottom - 1}, 0xF0, &pattern);
  ropDeviceRect(*s, RECT{d.right - 1, d.top + 1, d.right, d.bottom - 1}, 0xF0, &pattern);
  return 1;
}

void InvertRect(HDC dc, const RECT* rect) {
  DcState* s = dcFromHandle(dc);
  if (!s || !rect) return;
  // 0x55 inverts the destination and ignores the pattern, so null is allowed here and a second
  // call restores the pixels.
  ropDeviceRect(*s, s->toDevice(*rect), 0x55, nullptr);
}

void DrawFocusRect(HDC dc, const RECT* rect) {
  DcState* s = dcFromHandle(dc);
  if (!s || !rect || rect->right <= rect->left || rect->bottom <= rect->top) return;
  // A dotted frame inverted by XOR: drawing it twice removes it. The dots
  // alternate with the sum of the coordinates, so corners join.
  RECT d = s->toDevice(*rect);
  auto dot = [&](int x, int y) {
    // The value 0 has no effect, since 0x55 reads only the destination.
    if (((x + y) & 1) == 0) ropDevicePixel(*s, x, y, 0x55, 0);
  };
  for (int x = d.left; x < d.right; ++x) {
    dot(x, d.top);
    // In a frame one pixel high both edges are the same row; without this test each dot would be
    // inverted twice and vanish. The column loop guards a width of one likewise, and leaves out
    // the corner rows already drawn here.
    if (d.bottom - 1 > d.top) dot(x, d.bottom - 1);
  }
  for (int y = d.top + 1; y < d.bottom - 1; ++y) {
    dot(d.left, y);
    if (d.right - 1 > d.left) dot(d.right - 1, y);
  }
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  DcState* s = dcFromHandle(dc);
  Surface* surface = s ? s->surface() : nullptr;
  if (!surface) return CLR_INVALID;
  POINT d = s->toDevice(x, y);
  // A clipped pixel is reported as CLR_INVALID and nothing is written.
  if (!deviceVisible(*s, d.x, d.y)) return CLR_INVALID;
  BYTE index = colourIndexFor(*s, colour);
  surface->row(d.y)[d.x] = index;
  s->touched(RECT{d.x, d.y, d.x + 1, d.y + 1});
  // Returns the colour of the index actually stored, which can differ from the one asked for when
  // the surface lacks it.
  return colourRef(indexColour(index, surface->bitsPixel));
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DcState* s = dcFromHandle(dc);
  Surface* surface = s ? s->surface() : nullptr;
  if (!surface) return CLR_INVALID;
  POINT d = s->toDevice(x, y);
  // Reading obeys the clip too, so a pixel outside it gives CLR_INVALID even if the surface holds
  // a value there.
  if (!deviceVisible(*s, d.x, d.y)) return CLR_INVALID;
  return colourRef(indexColour(surface->row(d.y)[d.x], surface->bitsPixel));
}
