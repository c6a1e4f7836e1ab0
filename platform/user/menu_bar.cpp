// The menu bar's part of the window manager: its height, drawing, and
// starting the tracking from the mouse or the keyboard.
#include <cctype>

#include "user/menu_internal.h"

namespace w16::user {

namespace {

// The bar item at a screen point, -1 for none.
int barItemAt(HWND hwnd, POINT screenPoint) {
  Window* w = windowFromHandle(hwnd);
  if (!w || !w->menu) return -1;
  NonClientLayout l = nonClientLayout(*w);
  RECT wr = screenWindowRect(*w);
  RECT bar = offsetRect(l.menuBar, wr.left, wr.top);
  std::vector<RECT> rects = menuBarItemRects(w->menu, bar.left, bar.top, bar.right - bar.left);
  for (std::size_t i = 0; i < rects.size(); ++i)
    if (pointInRect(rects[i], screenPoint)) return int(i);
  return -1;
}

bool SkipMenuKey = false;

void keyMenu(HWND hwnd, int key) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  if (key == 0 && SkipMenuKey) {
    SkipMenuKey = false;
    return;
  }
  // Alt still held after a menu closed, or after a key the bar did not
  // take, must not select the bar when it is released.
  struct AltWatch {
    ~AltWatch() {
      if (GetKeyState(VK_MENU) < 0) SkipMenuKey = true;
    }
  } watch;
  if (key == ' ') {
    if (w->style & WS_SYSMENU) trackSystemMenu(hwnd, POINT{}, false);
    return;
  }
  if (!w->menu) return;  // Alt alone selects nothing without a bar
  if (key == 0) {
    trackMenuBar(hwnd, -1, false);
    return;
  }
  Menu* m = menuFromHandle(w->menu);
  char want = char(std::toupper(key));
  for (std::size_t i = 0; m && i < m->items.size(); ++i)
    if (mnemonicOf(m->items[i].text) == want) {
      if (m->items[i].popup) {
        trackMenuBar(hwnd, int(i), false);
      } else if (!m->items[i].greyed()) {
        SendMessage(hwnd, WM_INITMENU, w->menu.value, 0);
        PostMessage(hwnd, WM_COMMAND, WPARAM(m->items[i].id), 0);
      }
      return;
    }
  MessageBeep(0);
}

}  // namespace

void suppressNextMenuKey() { SkipMenuKey = true; }

void installMenuHooks() {
  NonClientHooks& hooks = nonClientHooks();
  hooks.menuBarHeight = [](HWND hwnd, int windowWidth) {
    Window* w = windowFromHandle(hwnd);
    // The layout asks for this height, so the frame is worked out here.
    int frame = !w                           ? 0
                : (w->style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME)
                : (w->style & WS_BORDER)     ? GetSystemMetrics(SM_CXBORDER)
                                             : 0;
    return w && w->menu ? menuBarHeightFor(w->menu, windowWidth - 2 * frame) : GetSystemMetrics(SM_CYMENU);
  };
  hooks.drawMenuBar = [](HWND hwnd, HDC windowDc, const RECT& bar) {
    Window* w = windowFromHandle(hwnd);
    if (w && w->menu) drawMenuBarItems(w->menu, windowDc, bar, -1);
  };
  hooks.trackMenu = [](HWND hwnd, LRESULT hit, POINT screenPoint) {
    if (hit == HTSYSMENU) {
      trackSystemMenu(hwnd, screenPoint, true);
      return;
    }
    int item = barItemAt(hwnd, screenPoint);
    if (item >= 0) trackMenuBar(hwnd, item, true);
  };
  hooks.keyMenu = keyMenu;
  hooks.loadMenu = [](HINSTANCE instance, const std::string& name) {
    return LoadMenu(instance, name.c_str());
  };
}

}  // namespace w16::user
