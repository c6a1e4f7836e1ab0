// The STATIC class: text, icons, rectangles and frames, and the user-drawn
// item its program paints.
#include "user/controls/control_support.h"

namespace w16::user {

namespace {

// Paints a static control by the kind in the low four bits of its style: text, an icon, a filled
// rectangle, a frame, or nothing for SS_USERITEM. The icon is the one thing stored here per
// window, set at WM_CREATE from the control's text or later by STM_SETICON, and read back when
// painting. Text is left to DefWindowProc and fetched anew for each text paint.
struct StaticState {
  HICON icon;  // SS_ICON
};

ControlStates<StaticState>& states() {
  static ControlStates<StaticState> s;
  return s;
}

void paintText(HWND hwnd, HDC dc, DWORD kind) {
  RECT r = clientRectOf(hwnd);
  fillControlBackground(hwnd, dc, CTLCOLOR_STATIC);
  std::string text = textOf(hwnd);
  FontScope font(hwnd, dc);
  SetBkMode(dc, TRANSPARENT);
  UINT format = DT_EXPANDTABS;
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

void paint(HWND hwnd, StaticState& s, HDC dc) {
  // The mask drops flags such as SS_NOPREFIX, so 0x83 gives 3, SS_ICON. Kinds without a case below
  // are drawn as text.
  DWORD kind = styleOf(hwnd) & 0x0F;
  RECT r = clientRectOf(hwnd);
  switch (kind) {
    case SS_USERITEM:
      return;  // its program paints it
    case SS_ICON:
      fillControlBackground(hwnd, dc, CTLCOLOR_STATIC);
      if (s.icon) DrawIcon(dc, 0, 0, s.icon);
      return;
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

// An icon static shows the icon its text names, at the icon size.
void create(HWND hwnd, StaticState& s) {
  if ((styleOf(hwnd) & 0x0F) != SS_ICON) return;
  std::string name = textOf(hwnd);
  Window* w = windowFromHandle(hwnd);
  if (!name.empty() && w) s.icon = LoadIcon(w->instance, name.c_str());
  // Without a name or a loaded icon the control keeps the size it was created with.
  if (s.icon)
    SetWindowPos(hwnd, HWND(), 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT setText(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // The text is stored before the repaint, since UpdateWindow paints at once and paintText reads
  // it back. An SS_USERITEM control is not invalidated here.
  LRESULT r = DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
  if ((styleOf(hwnd) & 0x0F) != SS_USERITEM) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
  }
  return r;
}

// Hands the previous icon back without destroying it and, unlike create, leaves the control's size
// alone. After a null icon the next paint shows just the background.
LRESULT setIcon(HWND hwnd, StaticState& s, HICON icon) {
  HICON old = s.icon;
  s.icon = icon;
  InvalidateRect(hwnd, nullptr, TRUE);
  return old.value;
}

}  // namespace

LRESULT StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ControlBasics<StaticState> basics{states, paint};
  const auto held = states().hold(hwnd);  // once per message, kept to its end
  StaticState& s = *held;
  if (auto r = basicControlMessage(basics, hwnd, s, message, wParam, lParam)) return *r;
  switch (message) {
    case WM_CREATE:
      create(hwnd, s);
      return 0;
    case WM_NCHITTEST:
      // Mouse hits pass through to the window beneath, so a label takes no clicks itself.
      return HTTRANSPARENT;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_SETTEXT:
      return setText(hwnd, wParam, lParam);
    case WM_ENABLE:
      return invalidateWhole(hwnd);
    case STM_SETICON:
      return setIcon(hwnd, s, HICON(wParam));
    case STM_GETICON:
      return s.icon.value;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace w16::user
