// ExtFloodFill: the 4-connected region of the seed found span by span,
// then painted with the DC's brush.
#include <vector>

#include "gdi/colour_match.h"
#include "gdi/flood_spans.h"
#include "gdi/gdi_objects.h"
#include "gdi/raster.h"

using namespace w16::gdi;

BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF colour, UINT type) {
  DcState* s = dcFromHandle(dc);
  Surface* surface = s ? s->surface() : nullptr;
  if (!surface || (type != FLOODFILLSURFACE && type != FLOODFILLBORDER)) return FALSE;
  POINT seed = s->toDevice(x, y);
  if (!deviceVisible(*s, seed.x, seed.y)) return FALSE;
  const FloodQuery query{surface, seed, colourIndexFor(*s, colour), type == FLOODFILLSURFACE,
                         &s->clipRects()};
  BrushPattern brush = realiseBrush(*s, s->brush);
  const BYTE mask = depthMask(surface->bitsPixel);
  const BYTE first = BYTE(brush.cells[0][0] & mask);
  bool solid = !brush.hollow;
  for (const auto& row : brush.cells)
    for (BYTE c : row) solid = solid && c == brush.cells[0][0];
  // A solid colour the region does not take is painted as the region is found.
  if (solid && floodPaintsInPlace(query, first)) {
    const RECT painted = floodPaint(query, *surface, first);
    if (rectEmpty(painted)) return FALSE;
    s->touched(painted);
    return TRUE;
  }
  static std::vector<FloodSpan> spans;  // kept: a large fill's list is not fetched afresh
  floodSpans(query, spans);
  if (spans.empty()) return FALSE;
  if (brush.hollow) return TRUE;
  RECT bounds{seed.x, seed.y, seed.x + 1, seed.y + 1};
  std::vector<BYTE> patRow;
  for (const FloodSpan& sp : spans) {
    const int n = sp.right - sp.left + 1;
    BYTE* out = surface->row(sp.y) + sp.left;
    if (solid) {
      fillRun(out, first, std::size_t(n));
    } else {
      patRow.resize(std::size_t(n));
      brush.row(sp.left, sp.y, n, patRow.data());
      for (int i = 0; i < n; ++i) out[i] = BYTE(patRow[std::size_t(i)] & mask);
    }
    bounds = unionBounds(bounds, RECT{sp.left, sp.y, sp.right + 1, sp.y + 1});
  }
  s->touched(bounds);
  return TRUE;
}

BOOL FloodFill(HDC dc, int x, int y, COLORREF border) {
  return ExtFloodFill(dc, x, y, border, FLOODFILLBORDER);
}
