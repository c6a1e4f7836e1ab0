// The state behind an HDC: its target, attributes, selected objects and clip.
#pragma once

#include <optional>
#include <vector>

#include "gdi/gdi_internal.h"
#include "gdi/region.h"

namespace w16::gdi {

enum class DcKind { Memory, Screen, Information };

// What SaveDC keeps and RestoreDC puts back.
struct DcAttributes {
  HBITMAP bitmap;  // memory DCs
  HPEN pen;
  HBRUSH brush;
  HFONT font;
  HPALETTE palette;
  bool paletteBackground = false;  // SelectPalette's forceBackground
  COLORREF textColour = RGB(0, 0, 0);
  COLORREF bkColour = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int polyFillMode = ALTERNATE;
  UINT textAlign = 0;
  int charExtra = 0;
  POINT position{};                  // the current position, logical
  POINT brushOrg{};                  // device pixels relative to the DC origin
  std::optional<Region> clipRegion;  // logical coordinates; none: no clip region
};

struct DcState : DcAttributes {
  DcKind kind = DcKind::Memory;
  // Logical (0,0) lies at this device pixel of the target (a window's origin
  // on the screen; 0,0 for memory DCs).
  POINT origin{};
  // Screen DCs: what of the window is visible, in screen pixels.
  std::vector<RECT> visibleRects;
  std::vector<DcAttributes> saved;

  // The pixels drawn into; null for information contexts.
  Surface* surface() const;
  // The same for a write that replaces every pixel of deviceRect (which the
  // caller has checked lies inside the surface and the clip). untouched, when
  // given, tells whether none of those pixels was ever written before.
  Surface* surfaceToOverwrite(const RECT& deviceRect, bool* untouched = nullptr) const;
  // What surface there is, without touching its pixels.
  std::optional<SurfaceFormat> surfaceFormat() const;
  // The effective clip in device pixels: visible rects (or the whole
  // surface) intersected with the clip region. Cached until a change.
  const std::vector<RECT>& clipRects();
  void clipChanged() { clipValid_ = false; }
  // Device bounds of the effective clip, empty if none.
  RECT clipBounds();

  POINT toDevice(int x, int y) const { return POINT{x + origin.x, y + origin.y}; }
  RECT toDevice(const RECT& r) const {
    return RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
  }
  // Tells the screen's listeners what changed when drawing into the screen.
  void touched(const RECT& deviceRect) const;

 private:
  bool clipValid_ = false;
  std::vector<RECT> clip_;
};

// A point as classic calls return it: x in the low word, y in the high.
inline DWORD packPoint(POINT p) { return DWORD(MAKELONG(WORD(p.x), WORD(p.y))); }
// Sets one point of a DC's state (the current position, the brush origin)
// and gives the previous one packed, as MoveTo and SetBrushOrg answer.
DWORD exchangePoint(HDC dc, POINT DcState::*member, POINT value);
DWORD readPoint(HDC dc, POINT DcState::*member);

// The DC state, or null for an unknown handle.
DcState* dcFromHandle(HDC dc);
// Every live DC, for bookkeeping such as palette changes.
std::vector<DcState*> allDcs();

// Recreate the display (for tests): size and colour count; drops nothing else.
void resetDisplay(int width, int height, int colours);

}  // namespace w16::gdi
