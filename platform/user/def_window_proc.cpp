// DefWindowProc: the classic default handling.
#include <cstring>

#include "user/nonclient_track.h"
#include "user/window_ops.h"

using namespace w16::user;

namespace {

// Alt went down and nothing else since; a fresh window system starts without.
bool altAlone = [] {
  onWindowSystemReset([] { altAlone = false; });
  return false;
}();

}  // namespace

// Needed when a key changes without a message: the next Alt release must then not open the menu.
void w16::user::forgetLoneAlt() { altAlone = false; }

namespace {

// A class background is a brush handle or a system colour index plus one, which keeps colour 0
// apart from a null handle. COLOR_WINDOW + 1 is 6, so a solid brush of GetSysColor(5) is made.
// temporary tells the caller that it must delete the brush.
HBRUSH brushFor(HBRUSH background, bool& temporary) {
  temporary = false;
  if (background.value > 0 && background.value <= COLOR_BTNHIGHLIGHT + 1) {
    temporary = true;
    return CreateSolidBrush(GetSysColor(background.value - 1));
  }
  return background;
}

// Returns 0 when there is no background, which tells the sender that nothing was erased.
LRESULT eraseBackground(HWND hwnd, HDC dc, HBRUSH background) {
  if (!background) return 0;
  bool temporary;
  HBRUSH brush = brushFor(background, temporary);
  RECT r;
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, brush);
  if (temporary) DeleteObject(brush);
  return 1;
}

LRESULT setCursorFor(Window& w, WPARAM wParam, LPARAM lParam) {
  // A child asks its parent first, and through this same handling the question can climb further;
  // TRUE from above ends the search.
  if (w.style & WS_CHILD)
    if (SendMessage(w.parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  // The hit code is signed: HTERROR is -2 and arrives as 0xFFFE, so without the 16-bit cast it
  // would match no case.
  int hit = std::int16_t(LOWORD(DWORD(lParam)));
  switch (hit) {
    case HTCLIENT:
      if (w.cls->cursor) {
        SetCursor(w.cls->cursor);
        return TRUE;
      }
      break;
    case HTLEFT:
    case HTRIGHT:
      SetCursor(LoadCursor(HINSTANCE(), IDC_SIZEWE));
      return TRUE;
    case HTTOP:
    case HTBOTTOM:
      SetCursor(LoadCursor(HINSTANCE(), IDC_SIZENS));
      return TRUE;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      SetCursor(LoadCursor(HINSTANCE(), IDC_SIZENWSE));
      return TRUE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      SetCursor(LoadCursor(HINSTANCE(), IDC_SIZENESW));
      return TRUE;
    case HTERROR:
      if (HIWORD(DWORD(lParam)) == WM_LBUTTONDOWN) MessageBeep(0);
      break;
  }
  // Also reached for a client area whose class has no cursor. FALSE, though the arrow is set, lets
  // a child that asked this window go on to set its own cursor.
  SetCursor(LoadCursor(HINSTANCE(), IDC_ARROW));
  return FALSE;
}

LRESULT sysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return 0;
  // The low four bits carry how the command began, so 0xF001 is still SC_SIZE (0xF000).
  switch (wParam & 0xFFF0) {
    case SC_MINIMIZE:
      ShowWindow(hwnd, SW_MINIMIZE);
      break;
    case SC_MAXIMIZE:
      // An icon is asked before it opens; a zero answer to WM_QUERYOPEN leaves it minimized.
      if ((w->style & WS_MINIMIZE) && !SendMessage(hwnd, WM_QUERYOPEN, 0, 0)) break;
      ShowWindow(hwnd, SW_SHOWMAXIMIZED);
      break;
    case SC_RESTORE:
      if ((w->style & WS_MINIMIZE) && !SendMessage(hwnd, WM_QUERYOPEN, 0, 0)) break;
      ShowWindow(hwnd, SW_RESTORE);
      break;
    case SC_CLOSE:
      if (!(w->cls->style & CS_NOCLOSE)) SendMessage(hwnd, WM_CLOSE, 0, 0);
      break;
    case SC_MOVE:
      trackMoveOrSize(hwnd, HTCAPTION, (wParam & 0x000F) != 0);
      break;
    case SC_SIZE: {
      // From the frame: the edge in the low bits; from the menu: by keys,
      // the first arrow choosing the edge.
      int edge = int(wParam & 0x000F);
      trackMoveOrSize(hwnd, edge ? HTLEFT + edge - 1 : 0, edge != 0);
      break;
    }
    case SC_KEYMENU:
      if (nonClientHooks().keyMenu) nonClientHooks().keyMenu(hwnd, int(lParam));
      break;
    case SC_MOUSEMENU:
      if (nonClientHooks().trackMenu) nonClientHooks().trackMenu(hwnd, HTMENU, MAKEPOINT(lParam));
      break;
    case SC_TASKLIST:
      showTaskList(topLevelOf(hwnd));
      break;
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW: {
      auto tops = desktopWindow().children;
      if (tops.size() > 1) {
        HWND next = (wParam & 0xFFF0) == SC_NEXTWINDOW ? tops.back() : tops[1];
        SetActiveWindow(next);
      }
      break;
    }
  }
  return 0;
}

// Buttons and borders send WM_SYSCOMMAND instead of acting here, so the window's own procedure
// sees the command first and can change or refuse it.
LRESULT nonClientButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return 0;
  POINT p = MAKEPOINT(lParam);
  switch (LRESULT(hit)) {
    case HTCAPTION:
      trackMoveOrSize(hwnd, HTCAPTION, true);
      break;
    case HTSYSMENU:
    case HTMENU:
      if (nonClientHooks().trackMenu) nonClientHooks().trackMenu(hwnd, LRESULT(hit), p);
      break;
    case HTMINBUTTON:
      if (trackCaptionButton(hwnd, HTMINBUTTON)) SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
      break;
    case HTMAXBUTTON:
      if (trackCaptionButton(hwnd, HTMAXBUTTON))
        SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      break;
    case HTVSCROLL:
    case HTHSCROLL:
      if (nonClientHooks().trackScrollBar) nonClientHooks().trackScrollBar(hwnd, hit == HTVSCROLL, p);
      break;
    default:
      // The eight border codes become SC_SIZE plus 1 to 8: HTBOTTOM (15) gives SC_SIZE + 6, which
      // sysCommand turns back into 10 + 6 - 1 = 15.
      if (LRESULT(hit) >= HTLEFT && LRESULT(hit) <= HTBOTTOMRIGHT)
        SendMessage(hwnd, WM_SYSCOMMAND, WPARAM(SC_SIZE + (hit - HTLEFT + 1)), lParam);
  }
  return 0;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE:
      if (auto* cs = LParamToPtr<CREATESTRUCT>(lParam); cs && cs->lpszName) w->title = cs->lpszName;
      return TRUE;
    case WM_NCCALCSIZE: {
      auto* r = LParamToPtr<RECT>(lParam);
      // A minimized window keeps the whole rectangle as client area, since an icon has no frame.
      if (!r || (w->style & WS_MINIMIZE)) return 0;
      int width = r->right - r->left, height = r->bottom - r->top;
      bool menu = !(w->style & WS_CHILD) && w->menu;
      int menuHeight = 0;
      // The bar may wrap into several rows, so its height depends on the window's width; without
      // the hook one row is assumed.
      if (menu)
        menuHeight = nonClientHooks().menuBarHeight ? nonClientHooks().menuBarHeight(hwnd, width)
                                                    : GetSystemMetrics(SM_CYMENU);
      // This rectangle counts from the window's own corner. For a window at (100, 50), a client
      // area starting at (4, 23) becomes (104, 73) in the caller's coordinates.
      RECT c = clientForWindow(w->style, w->exStyle, menu, menuHeight, width, height);
      *r = offsetRect(c, r->left, r->top);
      return 0;
    }
    case WM_NCHITTEST: {
      RECT wr = screenWindowRect(*w);
      POINT p = MAKEPOINT(lParam);
      return nonClientHitTest(*w, POINT{p.x - wr.left, p.y - wr.top});
    }
    case WM_NCPAINT:
      paintNonClient(hwnd);
      return 0;
    case WM_NCACTIVATE:
      w->ncActive = wParam != 0;
      // An icon has no frame to paint; its title is drawn by the desktop, and refreshScreen finds
      // what changed there.
      if (w->style & WS_MINIMIZE)
        refreshScreen();
      else
        paintNonClient(hwnd);
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(DWORD(lParam))) SetFocus(hwnd);
      return 0;
    case WM_SETTEXT: {
      const char* text = LParamToPtr<const char>(lParam);
      w->title = text ? text : "";
      if (w->style & WS_MINIMIZE)
        refreshScreen();
      else
        paintNonClient(hwnd);
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buffer = LParamToPtr<char>(lParam);
      if (!buffer || wParam == 0) return 0;
      // wParam counts the terminator: with 5, "Program" is cut to "Prog" and 4 is returned. A size
      // of 0 has to be turned away first, as the subtraction would wrap.
      std::size_t n = std::min<std::size_t>(w->title.size(), std::size_t(wParam) - 1);
      std::memcpy(buffer, w->title.data(), n);
      buffer[n] = 0;
      return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
      return LRESULT(w->title.size());
    case WM_ERASEBKGND:
      return eraseBackground(hwnd, HDC(wParam), w->cls->background);
    case WM_ICONERASEBKGND:
      return eraseBackground(hwnd, HDC(wParam), HBRUSH(WORD(COLOR_BACKGROUND + 1)));
    case WM_PAINT:
    case WM_PAINTICON: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      // BeginPaint can send messages that destroy the window, so the handle is looked up again
      // before w is used.
      if ((w = windowFromHandle(hwnd)) && (w->style & WS_MINIMIZE) && w->cls->icon)
        DrawIcon(dc, 0, 0, w->cls->icon);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_QUERYDRAGICON:
      return w->cls->icon.value;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_SETCURSOR:
      return setCursorFor(*w, wParam, lParam);
    case WM_MOUSEACTIVATE:
      if (w->style & WS_CHILD)
        if (LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
      return MA_ACTIVATE;
    case WM_NCLBUTTONDOWN:
      return nonClientButtonDown(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      if (LRESULT(wParam) == HTCAPTION) {
        if (w->style & WS_MINIMIZE)
          SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
        else if (w->style & WS_MAXIMIZEBOX)
          SendMessage(hwnd, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      } else if (LRESULT(wParam) == HTSYSMENU) {
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
      }
      return 0;
    case WM_SYSCOMMAND:
      return sysCommand(hwnd, wParam, lParam);
    case WM_SYSKEYDOWN:
      // Bit 30 marks a key that was already down, so only the first press of Alt sets the flag;
      // its auto-repeat or another system key clears it.
      altAlone = wParam == VK_MENU && !(lParam & (1 << 30));
      // Bit 29 says that Alt is held. The focus may be in a control, so the top-level window is
      // the one to close, by way of SC_CLOSE so that CS_NOCLOSE still counts.
      if ((lParam & (1 << 29)) && wParam == VK_F4) {
        if (HWND top = topLevelOf(hwnd)) SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSKEYUP:
      if (wParam == VK_F10 || (wParam == VK_MENU && altAlone))
        if (HWND top = topLevelOf(hwnd)) SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;
    // The character travels in lParam to the keyMenu hook; a plain Alt or F10 release sends 0
    // there instead.
    case WM_SYSCHAR:
      // wParam is a character here ('s' shares its code with VK_F4).
      if (HWND top = topLevelOf(hwnd)) SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, LPARAM(wParam));
      return 0;
    case WM_CTLCOLOR: {
      HDC dc = HDC(wParam);
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      constexpr int kCtlColorScrollBar = 5;
      return GetStockObject(HIWORD(DWORD(lParam)) == kCtlColorScrollBar ? LTGRAY_BRUSH : WHITE_BRUSH).value;
    }
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    default:
      return 0;
  }
}
