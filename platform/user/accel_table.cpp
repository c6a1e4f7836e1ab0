// Accelerator tables: loading them and turning keys into commands.
#include <map>

#include "user/menu_internal.h"

namespace w16::user {

namespace {

// Turns key messages into menu commands through accelerator tables kept under WORD handles.
// LoadAccelerators stores a loaded table under a free nonzero number; TranslateAccelerator looks
// the table up, takes the first entry that matches accepts and passes its command to carryOut. If
// the command sits in a menu, carryOut first tells the window that this menu opens, so that the
// program can update its items before the greyed state is read.
struct AccelTables {
  std::map<WORD, std::vector<AccelEntry>> tables;
  WORD next = 1;
};

AccelTables& accelTables() {
  static AccelTables t;
  return t;
}

bool matches(const AccelEntry& e, const MSG& msg) {
  bool keyMessage = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  bool charMessage = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (e.flags & FVIRTKEY) {
    if (!keyMessage || msg.wParam != e.key) return false;
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    bool alt = (msg.lParam & (1 << 29)) != 0 || GetKeyState(VK_MENU) < 0;
    // The modifiers must agree exactly, both set and unset: an entry with only FCONTROL does not
    // match Ctrl+Shift, since shift is true while FSHIFT is clear.
    return shift == ((e.flags & FSHIFT) != 0) && ctrl == ((e.flags & FCONTROL) != 0) &&
           alt == ((e.flags & FALT) != 0);
  }
  if (!charMessage || msg.wParam != e.key) return false;
  // A character entry takes Alt from the kind of message, WM_SYSCHAR with it and WM_CHAR without;
  // Shift and Ctrl are not compared.
  return (msg.message == WM_SYSCHAR) == ((e.flags & FALT) != 0);
}

// The popup holding a command, for WM_INITMENUPOPUP: the innermost one.
std::optional<std::pair<HMENU, int>> popupHolding(HMENU bar, UINT id) {
  auto place = findItem(bar, id, MF_BYCOMMAND);
  if (!place || place->path.empty()) return std::nullopt;
  auto [menu, position] = place->path.back();
  return std::make_pair(menuFromHandle(menu)->items[std::size_t(position)].popup, position);
}

// Sends what opening the menu would, then the command unless its item (or
// a popup above it) is greyed.
void carryOut(HWND hwnd, WORD command) {
  Window* w = windowFromHandle(hwnd);
  HMENU bar = w ? GetMenu(hwnd) : HMENU();
  HMENU system = (w && (w->style & WS_SYSMENU)) ? GetSystemMenu(hwnd, FALSE) : HMENU();
  bool inBar = bar && findItem(bar, command, MF_BYCOMMAND);
  bool inSystem = !inBar && system && findItem(system, command, MF_BYCOMMAND);
  bool usable = IsWindowEnabled(hwnd) && !IsIconic(hwnd) && !GetCapture();
  if (inBar && usable) {
    SendMessage(hwnd, WM_INITMENU, bar.value, 0);
    if (auto popup = popupHolding(bar, command))
      SendMessage(hwnd, WM_INITMENUPOPUP, popup->first.value, MAKELPARAM(WORD(popup->second), 0));
    // Asked only after the two messages, because their handlers may grey or enable the item.
    if (commandGreyed(bar, command)) return;
  } else if (inSystem && usable) {
    SendMessage(hwnd, WM_INITMENU, system.value, 0);
    SendMessage(hwnd, WM_INITMENUPOPUP, system.value, MAKELPARAM(0, 1));
    if (commandGreyed(system, command)) return;
    SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
    return;
  } else if ((inBar || inSystem) && !usable) {
    // A menu command is dropped while the window is disabled, minimised or the mouse is captured,
    // yet TranslateAccelerator still returns 1. A command found in neither menu skips this test
    // and is sent below.
    return;
  }
  SendMessage(hwnd, WM_COMMAND, command, MAKELPARAM(0, 1));
}

}  // namespace

}  // namespace w16::user

using namespace w16::user;

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
  auto table = loadAcceleratorTable(name);
  if (!table) return HACCEL();
  AccelTables& t = accelTables();
  while (t.tables.count(t.next) || t.next == 0) ++t.next;
  WORD h = t.next++;
  t.tables[h] = std::move(*table);
  return HACCEL(h);
}

int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg) {
  if (!msg || !IsWindow(hwnd)) return 0;
  auto it = accelTables().tables.find(table.value);
  if (it == accelTables().tables.end()) return 0;
  for (const AccelEntry& e : it->second)
    if (matches(e, *msg)) {
      if (e.flags & FALT) suppressNextMenuKey();
      carryOut(hwnd, e.command);
      return 1;
    }
  return 0;
}
