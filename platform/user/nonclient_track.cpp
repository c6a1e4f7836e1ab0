#include "user/nonclient_track.h"

#include <algorithm>

#include "user/message_internal.h"
#include "user/nonclient_paint.h"
#include "user/window_ops.h"

namespace w16::user {
namespace {

// The drag frame: a half-tone band as thick as the window's border, its
// grey checker XORed onto the screen, so that drawing it again erases it.
class DragFrame {
 public:
  explicit DragFrame(int thickness) : t_(std::max(1, thickness)) {
    static const BYTE checker[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, checker, sizeof checker);
    brush_ = CreatePatternBrush(bits);
    DeleteObject(bits);
  }
  ~DragFrame() { DeleteObject(brush_); }
  DragFrame(const DragFrame&) = delete;
  DragFrame& operator=(const DragFrame&) = delete;

  void toggle(const RECT& r) {
    HDC dc = GetDC(HWND());
    // The checker's set bits become the all-ones index, which XOR inverts.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, brush_);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int t = std::min({t_, w / 2, h / 2});
    PatBlt(dc, r.left, r.top, w, t, PATINVERT);
    PatBlt(dc, r.left, r.bottom - t, w, t, PATINVERT);
    PatBlt(dc, r.left, r.top + t, t, h - 2 * t, PATINVERT);
    PatBlt(dc, r.right - t, r.top + t, t, h - 2 * t, PATINVERT);
    SelectObject(dc, old);
    ReleaseDC(HWND(), dc);
  }

 private:
  int t_;
  HBRUSH brush_;
};

// The cursor of a sizing edge or corner; the four-headed one to move.
LPCSTR cursorFor(LRESULT hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT:
      return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
      return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return IDC_SIZENESW;
    default:
      return IDC_SIZE;
  }
}

// Where on the frame the sizing cursor sits for an edge or corner.
POINT pointOf(const RECT& r, LRESULT hit) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
  const bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
  const bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
  const bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
  return POINT{left ? r.left : right ? r.right - 1 : cx, top ? r.top : bottom ? r.bottom - 1 : cy};
}

// The edge an arrow key picks, joined with one already picked into a corner.
LRESULT edgeFor(LRESULT current, WPARAM key) {
  if (current == HTTOPLEFT || current == HTTOPRIGHT || current == HTBOTTOMLEFT || current == HTBOTTOMRIGHT)
    return current;
  const bool horizontal = current == HTLEFT || current == HTRIGHT;
  const bool vertical = current == HTTOP || current == HTBOTTOM;
  switch (key) {
    case VK_LEFT:
      return vertical ? (current == HTTOP ? HTTOPLEFT : HTBOTTOMLEFT) : horizontal ? current : HTLEFT;
    case VK_RIGHT:
      return vertical ? (current == HTTOP ? HTTOPRIGHT : HTBOTTOMRIGHT) : horizontal ? current : HTRIGHT;
    case VK_UP:
      return horizontal ? (current == HTLEFT ? HTTOPLEFT : HTTOPRIGHT) : vertical ? current : HTTOP;
    default:
      return horizontal ? (current == HTLEFT ? HTBOTTOMLEFT : HTBOTTOMRIGHT) : vertical ? current : HTBOTTOM;
  }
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

// The frame follows the cursor: by mouse from where it was pressed, by keys
// from where they put it (the caption's centre to move, the border to
// size), each arrow moving it eight pixels. hit 0: sizing by keys with no
// edge chosen yet, the first arrow chooses it.
void trackMoveOrSize(HWND hwnd, LRESULT hit, bool byMouse) {
  Window* w = windowFromHandle(hwnd);
  if (!w || (hit != HTCAPTION && ((w->style & WS_MINIMIZE) || (w->style & WS_MAXIMIZE)))) return;
  if (hit == HTCAPTION && (w->style & WS_MAXIMIZE)) return;
  MINMAXINFO mmi = defaultMinMaxInfo(*w);
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, PtrToLParam(&mmi));
  if (!(w = windowFromHandle(hwnd))) return;
  const bool icon = (w->style & WS_MINIMIZE) != 0;
  RECT start = screenWindowRect(*w);
  const POINT pressedAt = cursorPosition();
  POINT anchor = pressedAt;
  if (!byMouse) {
    // The cursor where the keys work: the caption's centre, or the middle of
    // the window until an arrow chooses the edge to size.
    NonClientLayout l = nonClientLayout(*w);
    anchor = hit == HTCAPTION && !isEmptyRect(l.caption)
                 ? POINT{start.left + (l.caption.left + l.caption.right) / 2,
                         start.top + (l.caption.top + l.caption.bottom) / 2}
                 : pointOf(start, hit);
    SetCursorPos(anchor.x, anchor.y);
    SetCursor(LoadCursor(HINSTANCE(), cursorFor(hit)));
  }
  RECT current = start;
  bool moved = false, apply = false;
  DragFrame frame(icon ? 2 * GetSystemMetrics(SM_CXBORDER) : nonClientLayout(*w).frame);
  SetCapture(hwnd);
  frame.toggle(current);
  MSG msg;
  for (;;) {
    if (noMoreInput()) break;  // a button that is never released
    if (!GetMessage(&msg, HWND(), 0, 0)) {
      PostQuitMessage(int(msg.wParam));
      break;
    }
    if (!IsWindow(hwnd)) return;
    const bool arrow = msg.message == WM_KEYDOWN && msg.wParam >= VK_LEFT && msg.wParam <= VK_DOWN;
    if (arrow) {
      POINT at = cursorPosition();
      if (hit != HTCAPTION && !byMouse) {
        LRESULT edge = edgeFor(hit, msg.wParam);
        if (edge != hit) {
          // A new edge or corner: the cursor goes there, sizing starts from it.
          hit = edge;
          start = current;
          anchor = pointOf(current, hit);
          SetCursorPos(anchor.x, anchor.y);
          SetCursor(LoadCursor(HINSTANCE(), cursorFor(hit)));
          continue;
        }
      }
      if (hit == 0) continue;
      const int step = 8;
      at.x += msg.wParam == VK_LEFT ? -step : msg.wParam == VK_RIGHT ? step : 0;
      at.y += msg.wParam == VK_UP ? -step : msg.wParam == VK_DOWN ? step : 0;
      SetCursorPos(at.x, at.y);  // the move it makes moves the frame
    } else if ((msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) && hit != 0) {
      if (!byMouse) SetCursor(LoadCursor(HINSTANCE(), cursorFor(hit)));
      const int dx = msg.pt.x - anchor.x, dy = msg.pt.y - anchor.y;
      RECT next = movedRect(start, hit, dx, dy, mmi);
      if (std::abs(msg.pt.x - pressedAt.x) > 1 || std::abs(msg.pt.y - pressedAt.y) > 1 || !byMouse)
        moved = true;
      if (next.left != current.left || next.top != current.top || next.right != current.right ||
          next.bottom != current.bottom) {
        frame.toggle(current);
        current = next;
        frame.toggle(current);
      }
    } else if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP ||
               (!byMouse && msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN)) {
      apply = true;
      break;
    } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      break;
    } else if (!isMouse(msg.message) && msg.message != WM_KEYDOWN && msg.message != WM_KEYUP &&
               msg.message != WM_CHAR) {
      frame.toggle(current);
      DispatchMessage(&msg);
      frame.toggle(current);
    }
  }
  frame.toggle(current);
  ReleaseCapture();
  if (!IsWindow(hwnd)) return;
  if (!byMouse && !apply) SetCursorPos(pressedAt.x, pressedAt.y);  // Escape: all as it was
  if (icon && !moved) {
    // A click on an icon opens its system menu at once; the second click of
    // a double click closes it again and restores the window.
    if (nonClientHooks().trackMenu) nonClientHooks().trackMenu(hwnd, HTSYSMENU, pressedAt);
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
