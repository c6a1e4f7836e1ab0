#include "user/nonclient_track.h"

#include <algorithm>

#include "user/message_internal.h"
#include "user/nonclient_paint.h"
#include "user/window_ops.h"

namespace w16::user {
namespace {

// The drag frame: a two-pixel inverted outline, drawn and erased alike.
void invertFrame(const RECT& r) {
  HDC dc = GetDC(HWND());
  const int t = 2;
  int w = r.right - r.left, h = r.bottom - r.top;
  PatBlt(dc, r.left, r.top, w, t, DSTINVERT);
  PatBlt(dc, r.left, r.bottom - t, w, t, DSTINVERT);
  PatBlt(dc, r.left, r.top + t, t, h - 2 * t, DSTINVERT);
  PatBlt(dc, r.right - t, r.top + t, t, h - 2 * t, DSTINVERT);
  ReleaseDC(HWND(), dc);
}

RECT movedRect(RECT start, LRESULT hit, int dx, int dy, const MINMAXINFO& mmi) {
  RECT r = start;
  if (hit == HTCAPTION) return offsetRect(start, dx, dy);
  bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
  bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
  bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
  bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
  auto clampSize = [&](int size, int lo, int hi) { return std::clamp(size, lo, std::max(lo, hi)); };
  if (left)
    r.left = r.right - clampSize(start.right - (start.left + dx), mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  if (right)
    r.right = r.left + clampSize(start.right + dx - start.left, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  if (top)
    r.top = r.bottom - clampSize(start.bottom - (start.top + dy), mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  if (bottom)
    r.bottom = r.top + clampSize(start.bottom + dy - start.top, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  return r;
}

bool noMoreInput() { return !inputPending() && !backend().moreInputPossible(); }

bool isMouse(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

}  // namespace

void trackMoveOrSize(HWND hwnd, LRESULT hit, bool byMouse) {
  Window* w = windowFromHandle(hwnd);
  if (!w || (hit != HTCAPTION && ((w->style & WS_MINIMIZE) || (w->style & WS_MAXIMIZE)))) return;
  if (hit == HTCAPTION && (w->style & WS_MAXIMIZE)) return;
  MINMAXINFO mmi = defaultMinMaxInfo(*w);
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, PtrToLParam(&mmi));
  if (!(w = windowFromHandle(hwnd))) return;
  bool icon = (w->style & WS_MINIMIZE) != 0;
  RECT start = screenWindowRect(*w);
  POINT anchor = cursorPosition();
  RECT current = start;
  POINT delta{};
  bool moved = false, apply = false;
  SetCapture(hwnd);
  invertFrame(current);
  MSG msg;
  for (;;) {
    if (noMoreInput()) break;  // a button that is never released
    if (!GetMessage(&msg, HWND(), 0, 0)) {
      PostQuitMessage(int(msg.wParam));
      break;
    }
    if (!IsWindow(hwnd)) return;
    bool arrow = msg.message == WM_KEYDOWN && msg.wParam >= VK_LEFT && msg.wParam <= VK_DOWN;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE || arrow) {
      // The keys move by eight pixels a press.
      if (arrow) {
        int step = 8;
        delta.x += msg.wParam == VK_LEFT ? -step : msg.wParam == VK_RIGHT ? step : 0;
        delta.y += msg.wParam == VK_UP ? -step : msg.wParam == VK_DOWN ? step : 0;
      } else {
        delta = POINT{msg.pt.x - anchor.x, msg.pt.y - anchor.y};
      }
      RECT next = movedRect(start, hit, delta.x, delta.y, mmi);
      if (std::abs(delta.x) > 1 || std::abs(delta.y) > 1) moved = true;
      if (next.left != current.left || next.top != current.top || next.right != current.right ||
          next.bottom != current.bottom) {
        invertFrame(current);
        current = next;
        invertFrame(current);
      }
    } else if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP ||
               (!byMouse && msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN)) {
      apply = true;
      break;
    } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      break;
    } else if (!isMouse(msg.message) && msg.message != WM_KEYDOWN && msg.message != WM_KEYUP &&
               msg.message != WM_CHAR) {
      invertFrame(current);
      DispatchMessage(&msg);
      invertFrame(current);
    }
  }
  invertFrame(current);
  ReleaseCapture();
  if (!IsWindow(hwnd)) return;
  if (icon && !moved) {
    // A click on an icon opens its system menu at once; the second click of
    // a double click closes it again and restores the window.
    if (nonClientHooks().trackMenu) nonClientHooks().trackMenu(hwnd, HTSYSMENU, anchor);
    return;
  }
  if (!apply || !moved) return;
  w = windowFromHandle(hwnd);
  Window* parent = w ? windowFromHandle(w->parent) : nullptr;
  POINT o = parent ? clientOriginOnScreen(*parent) : POINT{};
  SetWindowPos(hwnd, HWND(), current.left - o.x, current.top - o.y, current.right - current.left,
               current.bottom - current.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool trackCaptionButton(HWND hwnd, LRESULT hit) {
  paintCaptionButton(hwnd, hit, true);
  SetCapture(hwnd);
  bool pressed = true;
  MSG msg;
  for (;;) {
    if (noMoreInput()) {  // a button that is never released
      pressed = false;
      break;
    }
    if (!GetMessage(&msg, HWND(), 0, 0)) {
      PostQuitMessage(int(msg.wParam));
      pressed = false;
      break;
    }
    if (!IsWindow(hwnd)) return false;
    if (msg.message == WM_MOUSEMOVE) {
      bool over = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(WORD(msg.pt.x), WORD(msg.pt.y))) == hit;
      if (over != pressed) {
        pressed = over;
        paintCaptionButton(hwnd, hit, pressed);
      }
    } else if (msg.message == WM_LBUTTONUP) {
      pressed = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(WORD(msg.pt.x), WORD(msg.pt.y))) == hit;
      break;
    } else if (!isMouse(msg.message)) {
      DispatchMessage(&msg);
    }
  }
  ReleaseCapture();
  if (IsWindow(hwnd)) paintCaptionButton(hwnd, hit, false);
  return pressed;
}

}  // namespace w16::user
