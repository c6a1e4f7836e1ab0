// What SCROLLBAR controls and the scroll bars of windows share: the range,
// the layout of arrows and thumb, drawing, and following the mouse.
#pragma once

#include "user/window_internal.h"

namespace w16::user {

struct ScrollRange {
  int min = 0;
  int max = 0;
  int pos = 0;
  bool empty() const { return max <= min; }
};

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollParts {
  RECT lineUp{}, lineDown{}, track{}, thumb{};
  bool hasThumb = false;
};
ScrollParts scrollParts(const RECT& bar, bool vertical, const ScrollRange& range);
ScrollPart scrollPartAt(const ScrollParts& parts, bool vertical, POINT p);

// Draws the bar into dc (bar in the DC's coordinates); pressed shows one
// arrow pushed in.
void drawScrollBar(HDC dc, const RECT& bar, bool vertical, const ScrollRange& range, HBRUSH track,
                   ScrollPart pressed = ScrollPart::None);

// Where the bar lies on the screen, its range, and how it is redrawn: what
// the tracking needs of a control or of a window's own bar.
struct ScrollTarget {
  HWND notify;   // gets WM_HSCROLL / WM_VSCROLL
  HWND control;  // the SCROLLBAR control, or null for a window's bar
  bool vertical = false;
  std::function<RECT()> screenRect;
  std::function<ScrollRange()> range;
  std::function<void(ScrollPart pressed, int thumbTrackPos)> redraw;  // thumbTrackPos -1: none
};
// Follows a press at a screen point until the button is released: arrows
// and page areas send their code, the thumb SB_THUMBTRACK while dragged and
// SB_THUMBPOSITION at the end; SB_ENDSCROLL last.
void trackScroll(const ScrollTarget& target, POINT screenPoint);

// The range and position of a window's bar (SB_HORZ, SB_VERT) or of a
// SCROLLBAR control (SB_CTL).
ScrollRange& scrollRangeOf(HWND hwnd, int bar);

// The window scroll bars' part of the non-client hooks.
void installScrollBarHooks();

}  // namespace w16::user
