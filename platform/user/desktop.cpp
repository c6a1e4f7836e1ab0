// The desktop: its background and the titles under icons.
#include "user/nonclient_paint.h"
#include "user/window_ops.h"

namespace w16::user {

static int textWidth(HDC dc, const std::string& s) {
  return LOWORD(GetTextExtent(dc, s.c_str(), int(s.size())));
}

RECT iconTitleRect(const Window& w) {
  RECT icon = screenWindowRect(w);
  HDC dc = GetDC(HWND());
  SelectObject(dc, handle_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  int width = std::min(textWidth(dc, w.title) + 4, GetSystemMetrics(SM_CXICONSPACING) - 2);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  ReleaseDC(HWND(), dc);
  int cx = (icon.left + icon.right) / 2;
  return RECT{cx - width / 2, icon.bottom + 2, cx - width / 2 + width, icon.bottom + 2 + tm.tmHeight + 1};
}

LRESULT desktopWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  SelectObject(dc, handle_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  SetBkMode(dc, TRANSPARENT);
  for (HWND h : desktopWindow().children) {
    Window* w = windowFromHandle(h);
    if (!w || !(w->style & WS_VISIBLE) || !(w->style & WS_MINIMIZE) || w->title.empty()) continue;
    RECT r = iconTitleRect(*w);
    bool active = windowSystem().active == h;
    if (active) fillColour(dc, r, GetSysColor(COLOR_ACTIVECAPTION));
    SetTextColor(dc, active ? GetSysColor(COLOR_CAPTIONTEXT) : RGB(255, 255, 255));
    DrawText(dc, w->title.c_str(), int(w->title.size()), &r,
             DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
  }
  EndPaint(hwnd, &ps);
  return 0;
}

}  // namespace w16::user
