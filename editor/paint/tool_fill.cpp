// The flood fill: the seed's colour, connected through horizontal and
// vertical neighbours, becomes the drawing colour.
#include <array>

#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/paint/tool_internal.h"

namespace {

bool insideFrame(POINT p) { return p.x >= 0 && p.y >= 0 && p.x < FrameWidth && p.y < FrameHeight; }

// Two palette entries can show the same colour (one edited to match the
// other): the seed pixel may be the other one. Each such entry is tried.
bool fillThroughTwin(POINT p, COLORREF seed, int tried) {
  std::array<PALETTEENTRY, 256> entries{};
  const int count = int(GetPaletteEntries(CurrentPalette, 0, UINT(entries.size()), entries.data()));
  for (int i = 0; i < count; ++i) {
    const PALETTEENTRY& e = entries[std::size_t(i)];
    if (i == tried || RGB(e.peRed, e.peGreen, e.peBlue) != (seed & 0xFFFFFF)) continue;
    if (ExtFloodFill(FrameDC, p.x, p.y, PALETTEINDEX(WORD(i)), FLOODFILLSURFACE)) return true;
  }
  return false;
}

}  // namespace

void fillThroughMasks(int x, int y, int seedIndex) {
  const int w = FrameWidth, h = FrameHeight;
  HBITMAP maskA = CreateBitmap(w, h, 1, 1, nullptr, 0);
  HBITMAP maskB = CreateBitmap(w, h, 1, 1, nullptr, 0);
  HDC bDC = CreateCompatibleDC(FrameDC);
  if (!maskA || !maskB || !bDC) {
    if (bDC) DeleteDC(bDC);
    if (maskA) DeleteObject(maskA);
    if (maskB) DeleteObject(maskB);
    return;
  }
  const COLORREF oldBk = GetBkColor(FrameDC), oldText = GetTextColor(FrameDC);
  HBITMAP undo = SelectObject(UndoDC, maskA);
  HBITMAP bOld = SelectObject(bDC, maskB);
  // A: the seed's colour 1, every other 0; the region connected to the seed
  // is then filled with 0.
  SetBkColor(FrameDC, PALETTEINDEX(WORD(seedIndex)));
  BitBlt(UndoDC, 0, 0, w, h, FrameDC, 0, 0, SRCCOPY);
  BitBlt(bDC, 0, 0, w, h, FrameDC, 0, 0, SRCCOPY);
  HBRUSH oldBrush = SelectObject(UndoDC, handle_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ExtFloodFill(UndoDC, x, y, RGB(255, 255, 255), FLOODFILLSURFACE);
  SelectObject(UndoDC, oldBrush);
  // B XOR A is 1 exactly on the region; inverted it clears the region by AND.
  BitBlt(bDC, 0, 0, w, h, UndoDC, 0, 0, SRCINVERT);
  BitBlt(bDC, 0, 0, w, h, bDC, 0, 0, DSTINVERT);
  SetBkColor(FrameDC, RGB(255, 255, 255));
  SetTextColor(FrameDC, RGB(0, 0, 0));
  BitBlt(FrameDC, 0, 0, w, h, bDC, 0, 0, SRCAND);
  // Back to 1 on the region: OR the drawing colour into it.
  BitBlt(bDC, 0, 0, w, h, bDC, 0, 0, DSTINVERT);
  SetBkColor(FrameDC, PALETTEINDEX(WORD(CurrentColour)));
  BitBlt(FrameDC, 0, 0, w, h, bDC, 0, 0, SRCPAINT);
  SetBkColor(FrameDC, oldBk);
  SetTextColor(FrameDC, oldText);
  SelectObject(bDC, bOld);
  SelectObject(UndoDC, undo);
  DeleteDC(bDC);
  DeleteObject(maskA);
  DeleteObject(maskB);
}

void fillPress() {
  const POINT p = MousePixel;
  if (!insideFrame(p)) return;
  selectFrameForDrawing();
  SelectObject(FrameDC, CurrentBrush);
  const COLORREF seed = GetPixel(FrameDC, p.x, p.y);
  const int seedIndex = int(GetNearestPaletteIndex(CurrentPalette, seed));
  if (!ExtFloodFill(FrameDC, p.x, p.y, PALETTEINDEX(WORD(seedIndex)), FLOODFILLSURFACE) &&
      !fillThroughTwin(p, seed, seedIndex))
    fillThroughMasks(p.x, p.y, seedIndex);
  refreshAfterEdit(1);
  markFrameModified();
}
