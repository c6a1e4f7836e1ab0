// Shared raster machinery: brushes realised for a DC, and rectangles, spans
// and pixels drawn through the DC's clip with a raster operation.
#pragma once

#include "gdi/dc_state.h"
#include "gdi/rop_kernel.h"

namespace w16::gdi {

// A brush as pixel values of one DC's target, with its 8x8 alignment.
struct BrushPattern {
  bool hollow = true;
  bool solid = false;  // every cell the same value
  BYTE cells[8][8]{};
  int phaseX = 0, phaseY = 0;  // device pixel whose pattern cell is (0,0)
  // n pattern values for the device row y starting at device column x.
  void row(int x, int y, int n, BYTE* out) const;
  BYTE at(int x, int y) const { return cells[(y - phaseY) & 7][(x - phaseX) & 7]; }
};

BrushPattern realiseBrush(DcState& dc, HBRUSH brush);
BrushPattern solidPattern(DcState& dc, BYTE index);

// Applies index (a ternary code, source unused) over a device rectangle
// within the DC's clip, with the pattern; marks the screen.
void ropDeviceRect(DcState& dc, const RECT& device, BYTE index, const BrushPattern* pattern);
// One horizontal device span [x0, x1) on row y.
void ropDeviceSpan(DcState& dc, int y, int x0, int x1, BYTE index, const BrushPattern* pattern);
// One device pixel through the clip.
void ropDevicePixel(DcState& dc, int x, int y, BYTE index, BYTE value);
bool deviceVisible(DcState& dc, int x, int y);

}  // namespace w16::gdi
