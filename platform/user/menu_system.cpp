// The system menu: the standard items, each window's own copy.
#include "user/menu_internal.h"
#include "user/window_ops.h"

namespace w16::user {

namespace {

// Keyed by the window handle's value. The reset callback is registered once, when the first call
// builds the table; it calls copies() only when a reset runs, after the table exists.
std::map<WORD, HMENU>& copies() {
  static std::map<WORD, HMENU> table = [] {
    onWindowSystemReset([] { copies().clear(); });
    return std::map<WORD, HMENU>{};
  }();
  return table;
}

// Greying follows the style bits at this call, so a cached copy starts with the state its window
// had when the menu was first asked for.
HMENU standardSystemMenu(const Window& w) {
  HMENU menu = makeMenu();
  if (!menu) return menu;  // every menu handle taken: no system menu rather than a crash
  menuFromHandle(menu)->system = true;
  bool minimized = w.style & WS_MINIMIZE, maximized = w.style & WS_MAXIMIZE;
  auto add = [&](UINT id, const char* text, bool enabled) {
    AppendMenu(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, text);
  };
  // A maximized window with a thick frame and both boxes gets Restore and Minimize enabled, and
  // Move, Size and Maximize greyed.
  add(SC_RESTORE, "&Restore", minimized || maximized);
  add(SC_MOVE, "&Move", !maximized);
  add(SC_SIZE, "&Size", (w.style & WS_THICKFRAME) && !minimized && !maximized);
  add(SC_MINIMIZE, "Mi&nimize", (w.style & WS_MINIMIZEBOX) && !minimized);
  add(SC_MAXIMIZE, "Ma&ximize", (w.style & WS_MAXIMIZEBOX) && !maximized);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  if (w.style & WS_CHILD) {
    // A document window inside a frame: its neighbours are its siblings.
    add(SC_CLOSE, "&Close\tCtrl+F4", true);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    add(SC_NEXTWINDOW, "Nex&t Window\tCtrl+F6", true);
    add(SC_PREVWINDOW, "&Previous Window", true);
  } else {
    add(SC_CLOSE, "&Close\tAlt+F4", true);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    add(SC_TASKLIST, "S&witch To...\tCtrl+Esc", true);
  }
  return menu;
}

}  // namespace

// Without the erase, a later window given the same handle value would find this entry. The menu is
// destroyed first, as the entry holds its handle.
void forgetSystemMenuOf(HWND hwnd) {
  auto it = copies().find(hwnd.value);
  if (it == copies().end()) return;
  DestroyMenu(it->second);
  copies().erase(it);
}

HWND systemMenuOwner(HMENU menu) {
  for (auto& [hwnd, m] : copies())
    if (m == menu) return HWND(hwnd);
  return HWND();
}

}  // namespace w16::user

using namespace w16::user;

// Copies are made on first request. Reverting only drops the copy and returns null; the next plain
// call builds a standard one.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return HMENU();
  auto it = copies().find(hwnd.value);
  if (revert) {
    if (it != copies().end()) {
      DestroyMenu(it->second);
      copies().erase(it);
    }
    return HMENU();
  }
  // An entry whose handle no longer resolves to a menu is replaced below.
  if (it != copies().end() && menuFromHandle(it->second)) return it->second;
  HMENU menu = standardSystemMenu(*w);
  // A failed creation is not stored, so the next call tries again.
  if (menu) copies()[hwnd.value] = menu;
  return menu;
}
