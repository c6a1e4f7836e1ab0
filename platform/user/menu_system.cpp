// The system menu: the standard items, each window's own copy.
#include "user/menu_internal.h"

namespace w16::user {

namespace {

std::map<WORD, HMENU>& copies() {
  static std::map<WORD, HMENU> table = [] {
    onWindowSystemReset([] { copies().clear(); });
    return std::map<WORD, HMENU>{};
  }();
  return table;
}

// The minimised and maximised bits each copy's sizing items were last set
// for: a program may grey items of its own, and keeps them until the window
// changes its state.
std::map<WORD, DWORD>& copyStates() {
  static std::map<WORD, DWORD> table = [] {
    onWindowSystemReset([] { copyStates().clear(); });
    return std::map<WORD, DWORD>{};
  }();
  return table;
}

DWORD sizingState(const Window& w) { return w.style & (WS_MINIMIZE | WS_MAXIMIZE); }

// Which of the sizing items the window's present state allows.
struct SizingItem {
  UINT id;
  const char* text;
};
constexpr SizingItem SizingItems[] = {{SC_RESTORE, "&Restore"},
                                      {SC_MOVE, "&Move"},
                                      {SC_SIZE, "&Size"},
                                      {SC_MINIMIZE, "Mi&nimize"},
                                      {SC_MAXIMIZE, "Ma&ximize"}};

bool sizingItemEnabled(UINT id, const Window& w) {
  bool minimized = w.style & WS_MINIMIZE, maximized = w.style & WS_MAXIMIZE;
  switch (id) {
    case SC_RESTORE:
      return minimized || maximized;
    case SC_MOVE:
      return !maximized;
    case SC_SIZE:
      return (w.style & WS_THICKFRAME) && !minimized && !maximized;
    case SC_MINIMIZE:
      return (w.style & WS_MINIMIZEBOX) && !minimized;
    case SC_MAXIMIZE:
      return (w.style & WS_MAXIMIZEBOX) && !maximized;
  }
  return true;
}

// A window maximised, minimised or restored since its copy was made must not
// keep the greying of that time.
void refreshSizingItems(HMENU menu, const Window& w) {
  for (const SizingItem& item : SizingItems)
    EnableMenuItem(menu, item.id, MF_BYCOMMAND | (sizingItemEnabled(item.id, w) ? MF_ENABLED : MF_GRAYED));
}

HMENU standardSystemMenu(const Window& w) {
  HMENU menu = makeMenu();
  menuFromHandle(menu)->system = true;
  for (const SizingItem& item : SizingItems)
    AppendMenu(menu, MF_STRING | (sizingItemEnabled(item.id, w) ? MF_ENABLED : MF_GRAYED), item.id,
               item.text);
  auto add = [&](UINT id, const char* text, bool enabled) {
    AppendMenu(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, text);
  };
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

HWND systemMenuOwner(HMENU menu) {
  for (auto& [hwnd, m] : copies())
    if (m == menu) return HWND(hwnd);
  return HWND();
}

}  // namespace w16::user

using namespace w16::user;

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
  if (it != copies().end() && menuFromHandle(it->second)) {
    DWORD& state = copyStates()[hwnd.value];
    if (state != sizingState(*w)) {
      refreshSizingItems(it->second, *w);
      state = sizingState(*w);
    }
    return it->second;
  }
  HMENU menu = standardSystemMenu(*w);
  copies()[hwnd.value] = menu;
  copyStates()[hwnd.value] = sizingState(*w);
  return menu;
}
