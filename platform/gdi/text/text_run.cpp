/*
 * Measures a line of text and draws it through a coverage mask in one colour. drawRun takes pen
 * positions from penPositions, limits the work to the visible part of the cell, fills the
 * background if asked, then merges glyphs and lines into the mask before painting it. runWidth
 * sums the same steps when no dx is given, so a caller can align a run before drawing it.
 */
#include "gdi/text/text_run.h"

#include <algorithm>
#include <vector>

#include "gdi/dc_state.h"
#include "gdi/region.h"

namespace w16::gdi::text {
namespace {

// Where each character's pen position lies, from the run's start.
std::vector<int> penPositions(RealizedFont& font, std::string_view text, const RunOptions& options) {
  // The extra last entry is the run's width, so back() is valid even for empty text. Advances 5
  // and 6 with extra 1 give 0, 6, 13.
  std::vector<int> pens(text.size() + 1, 0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int step = options.dx ? options.dx[i] : font.advance(BYTE(text[i])) + options.extra;
    pens[i + 1] = pens[i] + step;
  }
  return pens;
}

// Marks columns x0 up to but not including x1, cut to the mask, so callers may pass spans that lie
// partly or wholly outside it.
void fillRows(std::vector<BYTE>& mask, int maskWidth, int maskHeight, int x0, int x1, int top, int rows) {
  x0 = std::max(x0, 0);
  x1 = std::min(x1, maskWidth);
  for (int y = std::max(top, 0); y < std::min(top + rows, maskHeight); ++y)
    for (int x = x0; x < x1; ++x) mask[std::size_t(y) * std::size_t(maskWidth) + std::size_t(x)] = 1;
}

}  // namespace

int runWidth(RealizedFont& font, std::string_view text, int extra) {
  int width = 0;
  for (char c : text) width += font.advance(BYTE(c)) + extra;
  return width;
}

int drawRun(HDC dc, FontObject& font, int left, int top, std::string_view text, const RunOptions& options) {
  DcState* state = dcFromHandle(dc);
  RealizedFont& realized = font.realized();
  const std::vector<int> pens = penPositions(realized, text, options);
  const int width = pens.back();
  if (!state) return width;
  const TEXTMETRIC& tm = realized.metrics();

  // Only what can show is rasterised: the DC's clip and the caller's.
  RECT visible = state->clipBounds();
  // Subtracting the DC origin brings the clip bounds into the logical coordinates of left, top and
  // options.clip.
  visible = RECT{visible.left - state->origin.x, visible.top - state->origin.y,
                 visible.right - state->origin.x, visible.bottom - state->origin.y};
  if (options.clip) visible = intersectRects(visible, *options.clip);

  if (options.background) {
    // Negative advances can make the width negative; min and max keep the rectangle's left edge
    // before its right.
    const RECT cell = intersectRects(
        visible, RECT{left + std::min(0, width), top, left + std::max(0, width), top + tm.tmHeight});
    if (!rectEmpty(cell)) fillLogicalRect(dc, cell, colourIndex(dc, state->bkColour));
  }

  // Starting from the cell's span leaves room for underlines; glyphs that overhang it then widen
  // the area.
  int inkLeft = std::min(0, width);
  int inkRight = std::max(0, width);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& g = realized.glyph(BYTE(text[i]));
    inkLeft = std::min(inkLeft, pens[i] + g.left);
    inkRight = std::max(inkRight, pens[i] + g.left + g.width);
  }
  const RECT area = intersectRects(visible, RECT{left + inkLeft, top, left + inkRight, top + tm.tmHeight});
  if (rectEmpty(area)) return width;

  // The mask covers `area`; run coordinates x map to mask column x + shift.
  const int maskWidth = area.right - area.left;
  const int maskHeight = area.bottom - area.top;
  // With left 10 and area.left 12 the shift is -2, so run x 5 lands in mask column 3.
  const int shiftX = left - area.left;
  const int shiftY = top - area.top;
  std::vector<BYTE> mask(std::size_t(maskWidth) * std::size_t(maskHeight), 0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& g = realized.glyph(BYTE(text[i]));
    const int gx = pens[i] + g.left + shiftX;
    // An ascent of 12 and a glyph top of 9 put its first row 3 rows below the cell's top.
    const int gy = tm.tmAscent - g.top + shiftY;
    if (gx >= maskWidth || gx + g.width <= 0) continue;
    for (int y = std::max(0, -gy); y < g.height && gy + y < maskHeight; ++y) {
      const BYTE* src = g.mask.data() + std::size_t(y) * std::size_t(g.width);
      BYTE* dst = mask.data() + std::size_t(gy + y) * std::size_t(maskWidth);
      // Merging with OR keeps a neighbour's ink where glyph boxes overlap; the bounds skip columns
      // outside the mask.
      for (int x = std::max(0, -gx); x < g.width && gx + x < maskWidth; ++x) dst[gx + x] |= src[x];
    }
  }
  const int thickness = realized.lineThickness();
  if (font.logFont.lfUnderline)
    fillRows(mask, maskWidth, maskHeight, shiftX + std::min(0, width), shiftX + std::max(0, width),
             shiftY + realized.underlineTop(), thickness);
  if (font.logFont.lfStrikeOut)
    fillRows(mask, maskWidth, maskHeight, shiftX + std::min(0, width), shiftX + std::max(0, width),
             shiftY + realized.strikeOutTop(), thickness);
  // These lines span the font's own advance, without extra or dx, so spacing added after a
  // character is not underlined.
  for (std::size_t i = 0; options.underlined && i < text.size(); ++i) {
    if (!options.underlined[i]) continue;
    fillRows(mask, maskWidth, maskHeight, shiftX + pens[i],
             shiftX + pens[i] + realized.advance(BYTE(text[i])), shiftY + realized.underlineTop(), thickness);
  }
  drawCoverageMask(dc, area.left, area.top, mask.data(), maskWidth, maskHeight,
                   colourIndex(dc, state->textColour));
  return width;
}

}  // namespace w16::gdi::text
