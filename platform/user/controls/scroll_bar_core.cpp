// Scroll bar layout, drawing and mouse tracking.
#include "user/controls/scroll_bar_core.h"

#include "user/controls/control_support.h"

namespace w16::user {

namespace {

// Works out where the arrows, track and thumb of a bar lie, draws them, and follows a mouse press
// until it ends. Drawing, hit testing and tracking all take their geometry from scrollParts, so
// what is hit agrees with what is drawn. Tracking never stores a position: it sends scroll
// messages, and rereads rectangle and range through the target's callbacks because the receiver
// may change them meanwhile.
constexpr UINT RepeatTimer = 0x7EB1;
constexpr UINT RepeatDelay = 400;
constexpr UINT RepeatInterval = 50;

int lengthOf(const RECT& r, bool vertical) { return vertical ? r.bottom - r.top : r.right - r.left; }

void drawArrowButton(HDC dc, const RECT& r, bool vertical, bool forward, bool pressed) {
  fillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
  frameSolid(dc, r, GetSysColor(COLOR_WINDOWFRAME));
  RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  if (pressed)
    frameSolid(dc, inner, GetSysColor(COLOR_BTNSHADOW));
  else
    edge3D(dc, inner, 1, true);
  // A pressed arrow moves one pixel right and down, along with its flat frame.
  int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0), cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
  int size = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 4);
  COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  for (int i = 0; i < size; ++i) {
    // Rows from the top (left) edge: a backward arrow starts at its point.
    int d = forward ? size - 1 - i : i;
    int along = i - size / 2;
    if (vertical)
      lineSolid(dc, cx - d, cy + along, cx + d + 1, cy + along, ink);
    else
      lineSolid(dc, cx + along, cy - d, cx + along, cy + d + 1, ink);
  }
}

// The reverse of the thumb placement in scrollParts: turns a thumb start into the nearest position
// of the range.
int positionForThumb(const ScrollParts& parts, bool vertical, const ScrollRange& range, int thumbStart) {
  int thumbLen = lengthOf(parts.thumb, vertical);
  int trackStart = vertical ? parts.track.top : parts.track.left;
  int room = lengthOf(parts.track, vertical) - thumbLen;
  if (room <= 0 || range.empty()) return range.min;
  int offset = std::clamp(thumbStart - trackStart, 0, room);
  // Adding room / 2 rounds to the nearest position. For a range of 0 to 10, room 100 and offset 47
  // this is (470 + 50) / 100 = 5.
  return range.min + (offset * (range.max - range.min) + room / 2) / room;
}

}  // namespace

ScrollParts scrollParts(const RECT& bar, bool vertical, const ScrollRange& range) {
  ScrollParts p;
  int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  int length = lengthOf(bar, vertical);
  // A bar too short for two square arrows splits its length between them: 20 long and 16 thick
  // gives arrows of 10 and an empty track.
  int arrow = std::min(thickness, length / 2);
  if (vertical) {
    p.lineUp = RECT{bar.left, bar.top, bar.right, bar.top + arrow};
    p.lineDown = RECT{bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    p.track = RECT{bar.left, p.lineUp.bottom, bar.right, p.lineDown.top};
  } else {
    p.lineUp = RECT{bar.left, bar.top, bar.left + arrow, bar.bottom};
    p.lineDown = RECT{bar.right - arrow, bar.top, bar.right, bar.bottom};
    p.track = RECT{p.lineUp.right, bar.top, p.lineDown.left, bar.bottom};
  }
  int trackLen = lengthOf(p.track, vertical);
  // Both conditions protect the division below: the range is not empty and the thumb, as long as
  // the bar is thick, has room to move.
  p.hasThumb = !range.empty() && trackLen > thickness;
  if (p.hasThumb) {
    int room = trackLen - thickness;
    // For a range of 0 to 10, position 3 and room 84 the offset is 252 / 10 = 25. The clamp keeps
    // the thumb in the track even if the position lies outside the range.
    int offset = int(long(range.pos - range.min) * room / (range.max - range.min));
    offset = std::clamp(offset, 0, room);
    if (vertical)
      p.thumb = RECT{bar.left, p.track.top + offset, bar.right, p.track.top + offset + thickness};
    else
      p.thumb = RECT{p.track.left + offset, bar.top, p.track.left + offset + thickness, bar.bottom};
  }
  return p;
}

ScrollPart scrollPartAt(const ScrollParts& parts, bool vertical, POINT p) {
  if (pointInRect(parts.lineUp, p)) return ScrollPart::LineUp;
  if (pointInRect(parts.lineDown, p)) return ScrollPart::LineDown;
  // Without a thumb there is no page up or page down side, so the track does not respond.
  if (!pointInRect(parts.track, p) || !parts.hasThumb) return ScrollPart::None;
  if (pointInRect(parts.thumb, p)) return ScrollPart::Thumb;
  int at = vertical ? p.y : p.x;
  int thumbStart = vertical ? parts.thumb.top : parts.thumb.left;
  return at < thumbStart ? ScrollPart::PageUp : ScrollPart::PageDown;
}

void drawScrollBar(HDC dc, const RECT& bar, bool vertical, const ScrollRange& range, HBRUSH track,
                   ScrollPart pressed) {
  ScrollParts parts = scrollParts(bar, vertical, range);
  FillRect(dc, &parts.track, track);
  frameSolid(dc, bar, GetSysColor(COLOR_WINDOWFRAME));
  drawArrowButton(dc, parts.lineUp, vertical, false, pressed == ScrollPart::LineUp);
  drawArrowButton(dc, parts.lineDown, vertical, true, pressed == ScrollPart::LineDown);
  if (parts.hasThumb) {
    fillSolid(dc, parts.thumb, GetSysColor(COLOR_BTNFACE));
    frameSolid(dc, parts.thumb, GetSysColor(COLOR_WINDOWFRAME));
    edge3D(dc, RECT{parts.thumb.left + 1, parts.thumb.top + 1, parts.thumb.right - 1, parts.thumb.bottom - 1},
           1, true);
  }
}

void trackScroll(const ScrollTarget& target, POINT screenPoint) {
  RECT bar = target.screenRect();
  ScrollParts parts = scrollParts(bar, target.vertical, target.range());
  ScrollPart part = scrollPartAt(parts, target.vertical, screenPoint);
  if (part == ScrollPart::None) return;
  UINT message = target.vertical ? WM_VSCROLL : WM_HSCROLL;
  // The low word carries the position, cut to 16 bits, and the high word the control's handle.
  auto send = [&](WPARAM code, int pos) {
    SendMessage(target.notify, message, code, MAKELPARAM(WORD(pos), target.control.value));
  };
  WPARAM code = part == ScrollPart::LineUp     ? SB_LINEUP
                : part == ScrollPart::LineDown ? SB_LINEDOWN
                : part == ScrollPart::PageUp   ? SB_PAGEUP
                                               : SB_PAGEDOWN;
  // A window's own bar has no control, so the window itself takes the capture.
  HWND capture = target.control ? target.control : target.notify;
  SetCapture(capture);
  // The distance from the thumb's start to the mouse is kept during the drag, so the thumb does
  // not jump to the pointer. Only the thumb case uses it.
  int grab = target.vertical ? screenPoint.y - parts.thumb.top : screenPoint.x - parts.thumb.left;
  int trackPos = target.range().pos;
  if (part == ScrollPart::Thumb) {
    target.redraw(ScrollPart::None, trackPos);
  } else {
    target.redraw(part, -1);
    // The first step goes out at once; the timer only adds the repeats.
    send(code, 0);
  }
  bool released = false;
  // Holding an arrow or a page area repeats it: after a pause, then quickly.
  if (part != ScrollPart::Thumb) SetTimer(capture, RepeatTimer, RepeatDelay, nullptr);
  POINT mouse = screenPoint;
  // Ends on release, and also when something else takes the capture, for instance a window opened
  // by the receiver of a scroll message.
  runModalLoop([&] { return released || GetCapture() != capture; },
               [&](MSG& msg) {
                 if (msg.message == WM_TIMER && msg.hwnd == capture && msg.wParam == RepeatTimer) {
                   // Setting the same timer again replaces the long first pause of 400 ms with the
                   // 50 ms interval.
                   SetTimer(capture, RepeatTimer, RepeatInterval, nullptr);
                   ScrollParts now = scrollParts(target.screenRect(), target.vertical, target.range());
                   // Repeats only while the mouse is over the part first pressed. Paging therefore
                   // stops once the thumb arrives under the pointer, and an arrow pauses while the
                   // mouse is off it.
                   if (scrollPartAt(now, target.vertical, mouse) == part) send(code, 0);
                   return true;
                 }
                 if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) mouse = msg.pt;
                 if (msg.message == WM_MOUSEMOVE && part == ScrollPart::Thumb) {
                   ScrollParts now = scrollParts(target.screenRect(), target.vertical, target.range());
                   // msg.pt is in screen coordinates, as is the rectangle behind now, so the two
                   // can be compared directly.
                   int start = (target.vertical ? msg.pt.y : msg.pt.x) - grab;
                   int pos = positionForThumb(now, target.vertical, target.range(), start);
                   // Many mouse moves map to the same position; only a change is drawn and sent.
                   if (pos != trackPos) {
                     trackPos = pos;
                     target.redraw(ScrollPart::None, trackPos);
                     send(SB_THUMBTRACK, trackPos);
                   }
                   return true;
                 }
                 if (msg.message == WM_LBUTTONUP) {
                   released = true;
                   return true;
                 }
                 return msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
               });
  KillTimer(capture, RepeatTimer);
  // If the capture has passed to another window, it must not be taken from that one.
  if (GetCapture() == capture) ReleaseCapture();
  // Sent before the redraw below, so that a position the receiver sets in reply is the one drawn.
  // With -1 the thumb returns to the stored position, which the drag itself has not changed.
  if (part == ScrollPart::Thumb) send(SB_THUMBPOSITION, trackPos);
  target.redraw(ScrollPart::None, -1);
  send(SB_ENDSCROLL, 0);
}

}  // namespace w16::user
