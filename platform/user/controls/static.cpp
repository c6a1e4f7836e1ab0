// The STATIC class: text, icons, rectangles and frames, and the user-drawn
// item its program paints.
#include "user/controls/control_support.h"

namespace w16::user {

namespace {

// Holds the icon handle for each SS_ICON window. WM_CREATE and STM_SETICON write it, paint and
// STM_GETICON read it, and WM_NCDESTROY drops it.
ControlStates<HICON>& icons() {
  static ControlStates<HICON> s;
  return s;
}

void paintText(HWND hwnd, HDC dc, DWORD kind) {
  RECT r = clientRectOf(hwnd);
  HBRUSH background = controlColours(hwnd, dc, CTLCOLOR_STATIC);
  FillRect(dc, &r, background);
  std::string text = textOf(hwnd);
  FontScope font(hwnd, dc);
  // The client area has just been filled with the background brush. In opaque mode DrawText would
  // put the DC's own background colour behind each character cell.
  SetBkMode(dc, TRANSPARENT);
  UINT format = DT_EXPANDTABS;
  // Kinds are plain numbers, not flags, so they are compared with ==. SS_LEFT is 0 and no bit test
  // could find it.
  if (kind == SS_CENTER)
    format |= DT_CENTER | DT_WORDBREAK;
  else if (kind == SS_RIGHT)
    format |= DT_RIGHT | DT_WORDBREAK;
  else if (kind == SS_LEFT)
    format |= DT_WORDBREAK;
  else
    format |= DT_SINGLELINE;  // simple and no-wrap
  if (styleOf(hwnd) & SS_NOPREFIX) format |= DT_NOPREFIX;
  drawControlText(hwnd, dc, text, r, format);
}

void paint(HWND hwnd, HDC dc) {
  // The low four bits hold the kind and the higher ones are flags: SS_NOPREFIX | SS_CENTER is
  // 0x81, and 0x81 & 0x0F leaves 1, SS_CENTER.
  DWORD kind = styleOf(hwnd) & 0x0F;
  RECT r = clientRectOf(hwnd);
  switch (kind) {
    case SS_USERITEM:
      return;  // its program paints it
    case SS_ICON: {
      HBRUSH background = controlColours(hwnd, dc, CTLCOLOR_STATIC);
      FillRect(dc, &r, background);
      if (HICON icon = icons().of(hwnd)) DrawIcon(dc, 0, 0, icon);
      return;
    }
    case SS_BLACKRECT:
      fillSolid(dc, r, GetSysColor(COLOR_WINDOWFRAME));
      return;
    case SS_GRAYRECT:
      fillSolid(dc, r, GetSysColor(COLOR_BACKGROUND));
      return;
    case SS_WHITERECT:
      fillSolid(dc, r, GetSysColor(COLOR_WINDOW));
      return;
    case SS_BLACKFRAME:
      frameSolid(dc, r, GetSysColor(COLOR_WINDOWFRAME));
      return;
    case SS_GRAYFRAME:
      frameSolid(dc, r, GetSysColor(COLOR_BACKGROUND));
      return;
    case SS_WHITEFRAME:
      frameSolid(dc, r, GetSysColor(COLOR_WINDOW));
      return;
    default:
      paintText(hwnd, dc, kind);
  }
}

}  // namespace

LRESULT StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // The window text of an icon control is the name of an icon resource, looked up in the
      // instance that owns the window. With an empty name or a failed load the control keeps the
      // size it was created with.
      if ((styleOf(hwnd) & 0x0F) == SS_ICON) {
        std::string name = textOf(hwnd);
        Window* w = windowFromHandle(hwnd);
        if (!name.empty() && w) icons().of(hwnd) = LoadIcon(w->instance, name.c_str());
        // The control takes the system icon size whatever size it was given. Its position, z-order
        // and activation stay as they are.
        if (HICON icon = icons().of(hwnd))
          SetWindowPos(hwnd, HWND(), 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_NCDESTROY:
      icons().drop(hwnd);
      setControlFont(hwnd, HFONT());
      return 0;
    case WM_NCHITTEST:
      // Lets mouse input fall through to the window underneath.
      return HTTRANSPARENT;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_ERASEBKGND:
      // Claims the erase as done, because paint fills the background itself for text and icons.
      return 1;
    case WM_PAINT:
      return paintControlWith(hwnd, paint);
    case WM_SETFONT:
      setControlFont(hwnd, HFONT(wParam));
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return controlFont(hwnd).value;
    case WM_SETTEXT: {
      // The new text must be stored before the repaint, since paintText reads it back from the
      // window. UpdateWindow then paints at once. A user item is left out because paint draws
      // nothing for it.
      LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      if ((styleOf(hwnd) & 0x0F) != SS_USERITEM) {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
      }
      return r;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case STM_SETICON: {
      // The old handle is read before it is overwritten, as the sender gets it back. Unlike
      // WM_CREATE, this does not resize the control.
      HICON old = icons().of(hwnd);
      icons().of(hwnd) = HICON(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old.value;
    }
    case STM_GETICON:
      return icons().of(hwnd).value;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace w16::user
