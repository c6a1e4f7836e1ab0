/*
 * Turns brushes into 8x8 cells of pixel values and applies raster operations through the DC's
 * clip. realiseBrush or solidPattern builds the pattern first, and ropDeviceRect then cuts the
 * device rectangle by each clip rectangle and hands rows to ropRow. Spans are rectangles one row
 * high, while single pixels test the clip themselves. Drawn areas are reported through touched.
 */
#include "gdi/raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/colour_match.h"
#include "gdi/gdi_objects.h"

namespace w16::gdi {

void BrushPattern::row(int x, int y, int n, BYTE* out) const {
  const BYTE* cellRow = cells[(y - phaseY) & 7];
  // Masking with 7 also wraps negative offsets: x - phaseX = -3 gives phase 5, so the period reads
  // cells 5, 6, 7, 0, 1, 2, 3, 4.
  const int phase = (x - phaseX) & 7;
  // One period in the row's phase, then whole periods at a time.
  BYTE period[8];
  for (int i = 0; i < 8; ++i) period[i] = cellRow[(phase + i) & 7];
  int i = 0;
  for (; i + 8 <= n; i += 8) std::memcpy(out + i, period, 8);
  for (; i < n; ++i) out[i] = period[i & 7];
}

BrushPattern solidPattern(DcState&, BYTE index) {
  BrushPattern p;
  p.hollow = false;
  p.solid = true;
  for (auto& r : p.cells)
    for (BYTE& c : r) c = index;
  return p;
}

BrushPattern realiseBrush(DcState& dc, HBRUSH brush) {
  BrushPattern p;
  BrushObject* b = findBrush(brush);
  // An unknown handle or null brush leaves the pattern hollow, which ropDeviceRect skips for codes
  // that use a pattern.
  if (!b || b->style == BS_NULL) return p;
  p.phaseX = dc.origin.x + dc.brushOrg.x;
  p.phaseY = dc.origin.y + dc.brushOrg.y;
  if (b->style != BS_PATTERN) {
    BrushPattern solid = solidPattern(dc, colourIndexFor(dc, b->colour));
    solid.phaseX = p.phaseX;
    solid.phaseY = p.phaseY;
    return solid;
  }
  p.hollow = false;
  const Surface& pat = b->pattern;
  const int bits = targetBits(dc);
  // A monochrome pattern takes the DC's colours: 1 the background, 0 the text.
  BYTE one = colourIndexFor(dc, dc.bkColour), zero = colourIndexFor(dc, dc.textColour);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Patterns under 8 pixels repeat by the modulo; larger ones give only their top left 8x8. A
      // pattern without size yields zeros.
      BYTE v = pat.width && pat.height ? pat.row(y % pat.height)[x % pat.width] : 0;
      if (pat.bitsPixel == 1 && bits != 1)
        v = v ? one : zero;
      else if (pat.bitsPixel != 1 && bits == 1)
        v = v == colourIndexFor(dc, dc.bkColour) ? 1 : 0;
      p.cells[y][x] = BYTE(v & depthMask(bits));
    }
  return p;
}

void ropDeviceSpan(DcState& dc, int y, int x0, int x1, BYTE index, const BrushPattern* pattern) {
  ropDeviceRect(dc, RECT{x0, y, x1, y + 1}, index, pattern);
}

void ropDeviceRect(DcState& dc, const RECT& device, BYTE index, const BrushPattern* pattern) {
  Surface* s = dc.surface();
  if (!s || rectEmpty(device)) return;
  // Codes that ignore the pattern, such as 0x55, go on without one.
  if (ropUsesPattern(index) && (!pattern || pattern->hollow)) return;
  const BYTE mask = depthMask(s->bitsPixel);
  // A solid brush copied is a fill; other patterns repeat every eight rows.
  const bool fill = index == 0xF0 && pattern && pattern->solid;
  std::vector<BYTE> patRows;
  for (const RECT& clip : dc.clipRects()) {
    RECT r = intersectRects(device, clip);
    if (rectEmpty(r)) continue;
    const int n = r.right - r.left;
    if (fill) {
      for (int y = r.top; y < r.bottom; ++y)
        std::memset(s->row(y) + r.left, pattern->cells[0][0] & mask, std::size_t(n));
      dc.touched(r);
      continue;
    }
    // Rows are rebuilt per clip rectangle because its left edge and width set their phase and
    // length. A height of 20 still makes only 8, and row r.top + 11 reuses row 3.
    const int made = pattern ? std::min(8, r.bottom - r.top) : 0;
    patRows.resize(std::size_t(made) * std::size_t(n));
    for (int k = 0; k < made; ++k) pattern->row(r.left, r.top + k, n, patRows.data() + std::size_t(k * n));
    for (int y = r.top; y < r.bottom; ++y) {
      const BYTE* patRow = pattern ? patRows.data() + std::size_t((y - r.top) % 8 * n) : nullptr;
      ropRow(index, s->row(y) + r.left, nullptr, patRow, std::size_t(n), mask);
    }
    dc.touched(r);
  }
}

bool deviceVisible(DcState& dc, int x, int y) {
  for (const RECT& r : dc.clipRects())
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

void ropDevicePixel(DcState& dc, int x, int y, BYTE index, BYTE value) {
  Surface* s = dc.surface();
  if (!s || !deviceVisible(dc, x, y)) return;
  BYTE* p = s->row(y) + x;
  // The value stands in as a pattern one pixel long.
  ropRow(index, p, nullptr, &value, 1, depthMask(s->bitsPixel));
  dc.touched(RECT{x, y, x + 1, y + 1});
}

}  // namespace w16::gdi
