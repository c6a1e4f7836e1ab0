// The SCROLLBAR class, the scroll bars of windows (WS_HSCROLL, WS_VSCROLL)
// and the calls that set their ranges and positions.
#include "user/controls/control_support.h"
#include "user/controls/scroll_bar_core.h"
#include "user/window_ops.h"

namespace w16::user {

namespace {

// Keeps scroll ranges per window, for its own two bars and for a SCROLLBAR control, and ties them
// to drawing, keys, the mouse and the Set and Get calls. Painting and the calls reach the same
// record through bars(), so a changed range shows at the next redraw. Presses go to trackScroll
// with small callbacks, and keys become scroll messages to the parent; neither path stores a
// position in this code. The stored position moves through SetScrollPos and SetScrollRange.
struct Bars {
  ScrollRange horz, vert, ctl;
};

ControlStates<Bars>& bars() {
  static ControlStates<Bars> s;
  return s;
}

bool controlVertical(HWND hwnd) { return (styleOf(hwnd) & SBS_VERT) != 0; }

// A SCROLLBAR control's bar: its whole client area.
void paintControl(HWND hwnd, HDC dc, ScrollRange range, ScrollPart pressed, int trackPos) {
  RECT r = clientRectOf(hwnd);
  HBRUSH track = controlColours(hwnd, dc, CTLCOLOR_SCROLLBAR);
  // range is a copy, so a dragged thumb is drawn at trackPos while the stored position stays: with
  // pos 10 and trackPos 40 the thumb shows at 40 and GetScrollPos still gives 10.
  if (trackPos >= 0) range.pos = trackPos;
  drawScrollBar(dc, r, controlVertical(hwnd), range, track, pressed);
}

void paint(HWND hwnd, Bars& b, HDC dc) { paintControl(hwnd, dc, b.ctl, ScrollPart::None, -1); }

void redrawControl(HWND hwnd, const ScrollRange& range, ScrollPart pressed = ScrollPart::None,
                   int trackPos = -1) {
  if (!IsWindowVisible(hwnd)) return;
  HDC dc = GetDC(hwnd);
  paintControl(hwnd, dc, range, pressed, trackPos);
  ReleaseDC(hwnd, dc);
}

RECT windowBarRect(HWND hwnd, bool vertical) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return {};
  NonClientLayout l = nonClientLayout(*w);
  RECT wr = screenWindowRect(*w);
  // The layout is relative to the window's corner, so a bar starting at x 180 in a window at
  // screen x 100 comes out at 280.
  return offsetRect(vertical ? l.vScroll : l.hScroll, wr.left, wr.top);
}

void drawWindowBar(HWND hwnd, HDC windowDc, bool vertical, const RECT& bar, ScrollPart pressed,
                   int trackPos) {
  ScrollRange range = scrollRangeOf(hwnd, vertical ? SB_VERT : SB_HORZ);
  if (trackPos >= 0) range.pos = trackPos;
  HBRUSH track = CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR));
  drawScrollBar(windowDc, bar, vertical, range, track, pressed);
  DeleteObject(track);
}

void redrawWindowBar(HWND hwnd, bool vertical, ScrollPart pressed = ScrollPart::None, int trackPos = -1) {
  Window* w = windowFromHandle(hwnd);
  if (!w || !isReallyVisible(*w)) return;
  NonClientLayout l = nonClientLayout(*w);
  RECT bar = vertical ? l.vScroll : l.hScroll;
  if (isEmptyRect(bar)) return;
  HDC dc = GetWindowDC(hwnd);
  drawWindowBar(hwnd, dc, vertical, bar, pressed, trackPos);
  ReleaseDC(hwnd, dc);
}

// A window's bar is there exactly while its style says so.
void showWindowBar(HWND hwnd, int bar, bool show) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  DWORD bits = (bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL | WS_VSCROLL);
  DWORD style = show ? (w->style | bits) : (w->style & ~bits);
  // An unchanged style stops here and spares the frame work; otherwise SWP_FRAMECHANGED makes the
  // window work out its client area again, with or without the bar.
  if (style == w->style) return;
  w->style = style;
  SetWindowPos(hwnd, HWND(), 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Vertical and horizontal arrow keys map alike, so VK_LEFT on a vertical bar also sends SB_LINEUP.
// The bar's direction picks the message, and keys not listed send nothing.
void keyScroll(HWND hwnd, WPARAM key) {
  WPARAM code;
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      code = SB_LINEUP;
      break;
    case VK_DOWN:
    case VK_RIGHT:
      code = SB_LINEDOWN;
      break;
    case VK_PRIOR:
      code = SB_PAGEUP;
      break;
    case VK_NEXT:
      code = SB_PAGEDOWN;
      break;
    case VK_HOME:
      code = SB_TOP;
      break;
    case VK_END:
      code = SB_BOTTOM;
      break;
    default:
      return;
  }
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  UINT message = controlVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL;
  SendMessage(w->parent, message, code, MAKELPARAM(0, hwnd.value));
  SendMessage(w->parent, message, SB_ENDSCROLL, MAKELPARAM(0, hwnd.value));
}

// Follows a press on the control. The tracking holds the bar's state: the
// parent hearing the codes may destroy the control meanwhile.
void track(HWND hwnd, const std::shared_ptr<Bars>& held, LPARAM lParam) {
  if ((styleOf(hwnd) & WS_TABSTOP) && GetFocus() != hwnd) SetFocus(hwnd);
  // Looked up after SetFocus, because focus messages run program code that could destroy the
  // control; a null window then ends the press.
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  ScrollTarget target;
  target.notify = w->parent;
  target.control = hwnd;
  target.vertical = controlVertical(hwnd);
  target.screenRect = [hwnd] {
    RECT r = clientRectOf(hwnd);
    POINT o{0, 0};
    ClientToScreen(hwnd, &o);
    return offsetRect(r, o.x, o.y);
  };
  // The callbacks own a share of the record, so reading ctl stays valid even if the control's
  // entry is dropped during the drag.
  target.range = [held] { return held->ctl; };
  target.redraw = [hwnd, held](ScrollPart pressed, int pos) { redrawControl(hwnd, held->ctl, pressed, pos); };
  POINT p = MAKEPOINT(lParam);
  ClientToScreen(hwnd, &p);
  trackScroll(target, p);
}

}  // namespace

// Gives a reference into the stored record, so writing through it changes the range itself; don't
// keep it past forgetScrollRangesOf for that window. A bar other than SB_CTL and SB_VERT gets the
// horizontal range.
ScrollRange& scrollRangeOf(HWND hwnd, int bar) {
  Bars& b = *bars().hold(hwnd);  // the table keeps it
  return bar == SB_CTL ? b.ctl : bar == SB_VERT ? b.vert : b.horz;
}

void forgetScrollRangesOf(HWND hwnd) { bars().drop(hwnd); }

void installScrollBarHooks() {
  NonClientHooks& hooks = nonClientHooks();
  hooks.drawScrollBar = [](HWND hwnd, HDC windowDc, bool vertical, const RECT& bar) {
    drawWindowBar(hwnd, windowDc, vertical, bar, ScrollPart::None, -1);
  };
  hooks.trackScrollBar = [](HWND hwnd, bool vertical, POINT screenPoint) {
    ScrollTarget target;
    target.notify = hwnd;
    target.vertical = vertical;
    target.screenRect = [hwnd, vertical] { return windowBarRect(hwnd, vertical); };
    // Read afresh through the handle at each call, so a range the program sets while hearing the
    // codes is seen during the drag.
    target.range = [hwnd, vertical] { return scrollRangeOf(hwnd, vertical ? SB_VERT : SB_HORZ); };
    target.redraw = [hwnd, vertical](ScrollPart pressed, int pos) {
      redrawWindowBar(hwnd, vertical, pressed, pos);
    };
    trackScroll(target, screenPoint);
  };
}

LRESULT ScrollBarWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ControlBasics<Bars> basics{bars, paint, nullptr, nullptr, false};
  const auto held = bars().hold(hwnd);  // once per message, kept to its end
  if (auto r = basicControlMessage(basics, hwnd, *held, message, wParam, lParam)) return *r;
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      track(hwnd, held, lParam);
      return 0;
    case WM_KEYDOWN:
      keyScroll(hwnd, wParam);
      return 0;
    case WM_ENABLE:
      return invalidateWhole(hwnd);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace w16::user

using namespace w16::user;

namespace {
bool isBarControl(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  return w && w->cls->name == "SCROLLBAR";
}

void redrawBar(HWND hwnd, int bar, const ScrollRange& range) {
  if (bar == SB_CTL)
    redrawControl(hwnd, range);
  else
    redrawWindowBar(hwnd, bar == SB_VERT);
}
}  // namespace

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (!IsWindow(hwnd) || (bar == SB_CTL && !isBarControl(hwnd))) return 0;
  ScrollRange& r = scrollRangeOf(hwnd, bar);
  int previous = r.pos;
  // std::clamp needs min not above max, hence the test for an empty range. In 0 to 100, asking for
  // 150 stores 100; in 5 to 5, any request stores 5.
  r.pos = r.empty() ? r.min : std::clamp(pos, r.min, r.max);
  if (redraw && r.pos != previous) redrawBar(hwnd, bar, r);
  return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
  if (!IsWindow(hwnd)) return 0;
  return scrollRangeOf(hwnd, bar).pos;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  if (!IsWindow(hwnd) || (bar == SB_CTL && !isBarControl(hwnd))) return;
  ScrollRange& r = scrollRangeOf(hwnd, bar);
  r.min = minPos;
  r.max = maxPos;
  r.pos = r.empty() ? r.min : std::clamp(r.pos, r.min, r.max);
  // An empty range takes the window's bar away and a filled one brings it back, whatever redraw
  // says. This comes before the redraw, which skips a bar with an empty rectangle.
  if (bar != SB_CTL) showWindowBar(hwnd, bar, !r.empty());
  if (redraw) redrawBar(hwnd, bar, r);
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  // A handle that is no window reports 0 and 0, and either pointer may be null.
  ScrollRange r = IsWindow(hwnd) ? scrollRangeOf(hwnd, bar) : ScrollRange{};
  if (minPos) *minPos = r.min;
  if (maxPos) *maxPos = r.max;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return;
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return;
  }
  showWindowBar(hwnd, bar, show != 0);
}
