// Menu records and the calls that make, change and query them.
#include <cctype>
#include <cstring>

#include "kernel/handle_table.h"
#include "user/menu_internal.h"

namespace w16::user {

namespace {

// Keeps the menu records in one table keyed by handle, and implements the calls that build, search
// and change them. Menus refer to their popups by handle, so a menu tree is walked by looking up
// each level again. Most calls that take an item go through findItem, which gives the menu that
// really holds it, then edit that record. Changes to items are not painted here, except by
// HiliteMenuItem; DrawMenuBar shows them on the bar.
struct MenuTable {
  HandleTable<Menu> menus;
};

MenuTable& table() {
  // The reset callback is registered once, at first use. It calls table() itself, so it may only
  // run after this initialisation has finished.
  static MenuTable t = [] {
    onWindowSystemReset([] { table() = MenuTable{}; });
    return MenuTable{};
  }();
  return t;
}

UINT stateFlags(const MenuItem& i) { return i.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE); }

// Builds the stored item from the caller's flags, dropping the bits that only say how to find the
// item or which change to make.
MenuItem itemFrom(UINT flags, UINT newItem, LPCSTR text) {
  MenuItem item;
  item.flags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
  if (flags & MF_POPUP) {
    // For a popup the caller passes the menu handle's value in place of a command, and its low
    // word becomes the handle.
    item.popup = HMENU(WORD(newItem));
    item.id = newItem;
  } else if (!(flags & MF_SEPARATOR)) {
    item.id = newItem;
  }
  // For bitmap and owner-drawn items the text argument need not point to a string, so it is not
  // read.
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) item.text = text;
  // No flags and no text also makes a separator, so appending with 0, 0 and a null text adds a
  // dividing line.
  if ((flags & MF_SEPARATOR) || ((flags & ~MF_BYPOSITION) == 0 && !text)) item.flags |= MF_SEPARATOR;
  return item;
}

}  // namespace

Menu* menuFromHandle(HMENU menu) { return table().menus.find(menu.value); }

HMENU makeMenu() { return HMENU(table().menus.insert(Menu{})); }

HMENU menuFromTemplate(const std::vector<MenuItemTemplate>& items) {
  HMENU menu = makeMenu();
  for (const MenuItemTemplate& t : items) {
    if (t.flags & MF_POPUP) {
      // The popup is built first because its handle is what the parent's item stores. Only handles
      // are held across the recursion, and AppendMenu looks the parent up each time.
      HMENU popup = menuFromTemplate(t.popup);
      AppendMenu(menu, t.flags, popup.value, t.text.c_str());
    } else {
      AppendMenu(menu, t.flags, t.id, t.text.c_str());
    }
  }
  return menu;
}

// By position only the given menu is searched; by command its popups are searched too, depth
// first, and the first match wins. Separators and popup items do not match by command, so a popup
// item has to be addressed by position.
std::optional<ItemPlace> findItem(HMENU menu, UINT item, UINT byFlags) {
  Menu* m = menuFromHandle(menu);
  if (!m) return std::nullopt;
  if (byFlags & MF_BYPOSITION) {
    if (item >= m->items.size()) return std::nullopt;
    return ItemPlace{menu, int(item), {}};
  }
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    if (it.popup) {
      if (auto inner = findItem(it.popup, item, byFlags)) {
        // Each level puts itself in front as the recursion returns, so the path reads from the top
        // down. A command in the popup at 3 of the popup at 0 gets (menu, 0), then (first popup,
        // 3).
        inner->path.insert(inner->path.begin(), {menu, int(i)});
        return inner;
      }
    } else if (!it.separator() && it.id == item) {
      return ItemPlace{menu, int(i), {}};
    }
  }
  return std::nullopt;
}

bool commandGreyed(HMENU menu, UINT id) {
  auto place = findItem(menu, id, MF_BYCOMMAND);
  // An unknown command counts as not greyed.
  if (!place) return false;
  for (auto [m, pos] : place->path)
    if (menuFromHandle(m)->items[std::size_t(pos)].greyed()) return true;
  return menuFromHandle(place->menu)->items[std::size_t(place->position)].greyed();
}

char mnemonicOf(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '&') {
      // The cast keeps toupper within its allowed range for characters above 127. A doubled '&' is
      // a literal one and is stepped over, so "Save && &Exit" gives 'E'.
      if (text[i + 1] != '&') return char(std::toupper(static_cast<unsigned char>(text[i + 1])));
      ++i;
    }
  return 0;
}

ItemText splitItemText(const std::string& text) {
  ItemText t;
  std::size_t cut = text.find_first_of("\t\b");
  // A leading "\b" only aligns the item, so the rest is all label and there is no hint.
  if (cut == 0 && text[0] == '\b') {
    t.label = text.substr(1);
    t.rightAligned = true;
    return t;
  }
  if (cut == std::string::npos) {
    t.label = text;
    return t;
  }
  // "Open \tCtrl+O" becomes the label "Open" and the hint "Ctrl+O"; blanks before the tab would
  // otherwise widen the label column.
  t.label = text.substr(0, cut);
  while (!t.label.empty() && t.label.back() == ' ') t.label.pop_back();
  t.hint = text.substr(cut + 1);
  t.rightAligned = text[cut] == '\b';
  return t;
}

}  // namespace w16::user

using namespace w16::user;

HMENU CreateMenu() { return makeMenu(); }
HMENU CreatePopupMenu() { return makeMenu(); }

BOOL DestroyMenu(HMENU menu) {
  Menu* m = menuFromHandle(menu);
  if (!m) return FALSE;
  // The popup handles are copied out because erasing the record destroys its item list. The popups
  // then go the same way, down the whole tree.
  std::vector<HMENU> popups;
  for (const MenuItem& i : m->items)
    if (i.popup) popups.push_back(i.popup);
  table().menus.erase(menu.value);
  for (HMENU p : popups) DestroyMenu(p);
  return TRUE;
}

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  auto items = loadMenuTemplate(name);
  return items ? menuFromTemplate(*items) : HMENU();
}

HMENU GetMenu(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  // A child window has no menu bar, so it reports a null handle.
  return w && !(w->style & WS_CHILD) ? w->menu : HMENU();
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  Window* w = windowFromHandle(hwnd);
  // A null menu is accepted and takes the bar away, while a handle that is not in the table is
  // refused. The menu set before is not destroyed and stays the caller's to free.
  if (!w || (w->style & WS_CHILD) || (menu && !menuFromHandle(menu))) return FALSE;
  w->menu = menu;
  // Nothing is moved or resized; the call is there for SWP_FRAMECHANGED, since gaining or losing a
  // bar changes the client area.
  SetWindowPos(hwnd, HWND(), 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = menuFromHandle(menu);
  if (!m || position < 0 || position >= int(m->items.size())) return HMENU();
  return m->items[std::size_t(position)].popup;
}

void DrawMenuBar(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  if (!w || !w->menu) return;
  NonClientLayout l = nonClientLayout(*w);
  // The frame is recalculated only if the bar needs another height, as when a new item wraps to a
  // second row. The redraw below happens either way.
  if (menuBarHeightFor(w->menu, l.menuBar.right - l.menuBar.left) != l.menuBar.bottom - l.menuBar.top)
    SetWindowPos(hwnd, HWND(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  redrawFrame(hwnd);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT newItem, LPCSTR text) {
  Menu* m = menuFromHandle(menu);
  if (!m) return FALSE;
  m->items.push_back(itemFrom(flags, newItem, text));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT newItem, LPCSTR text) {
  Menu* m = menuFromHandle(menu);
  if (!m) return FALSE;
  // A position at or past the end appends: with three items, 3 and 0xFFFF both add a fourth, while
  // 1 inserts before the second.
  if ((flags & MF_BYPOSITION) && (position == 0xFFFF || position == UINT(-1) || position >= m->items.size()))
    return AppendMenu(menu, flags, newItem, text);
  auto place = findItem(menu, position, flags);
  if (!place) return FALSE;
  // Found by command, the item may lie in a nested popup, and the new one goes in beside it there.
  Menu* target = menuFromHandle(place->menu);
  target->items.insert(target->items.begin() + place->position, itemFrom(flags, newItem, text));
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT newItem, LPCSTR text) {
  auto place = findItem(menu, position, flags);
  if (!place) return FALSE;
  // The whole item is replaced, so a tick or grey state is lost unless the new flags repeat it. A
  // popup the old item held is not destroyed.
  menuFromHandle(place->menu)->items[std::size_t(place->position)] = itemFrom(flags, newItem, text);
  return TRUE;
}

// Only takes the item out: a popup it held lives on, and the caller must reuse or destroy it.
// DeleteMenu destroys the popup as well.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  auto place = findItem(menu, position, flags);
  if (!place) return FALSE;
  auto& items = menuFromHandle(place->menu)->items;
  items.erase(items.begin() + place->position);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  auto place = findItem(menu, position, flags);
  if (!place) return FALSE;
  auto& items = menuFromHandle(place->menu)->items;
  // Read before the erase, after which this slot is gone or holds the next item.
  HMENU popup = items[std::size_t(place->position)].popup;
  items.erase(items.begin() + place->position);
  if (popup) DestroyMenu(popup);
  return TRUE;
}

int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  auto place = findItem(menu, item, flags);
  if (!place) return -1;
  MenuItem& i = menuFromHandle(place->menu)->items[std::size_t(place->position)];
  int previous = int(i.flags & (MF_GRAYED | MF_DISABLED));
  // Both bits are replaced together, so flags with neither of them enable the item. The caller
  // gets the old bits back, or -1 if there is no such item.
  i.flags = (i.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return previous;
}

int CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  auto place = findItem(menu, item, flags);
  if (!place) return -1;
  MenuItem& i = menuFromHandle(place->menu)->items[std::size_t(place->position)];
  int previous = int(i.flags & MF_CHECKED);
  i.flags = (i.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  auto place = findItem(menu, item, flags);
  if (!place) return UINT(-1);
  const MenuItem& i = menuFromHandle(place->menu)->items[std::size_t(place->position)];
  UINT state = stateFlags(i) | (i.flags & (MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK));
  if (i.popup)
    if (Menu* sub = menuFromHandle(i.popup)) state |= MF_POPUP | (UINT(sub->items.size()) << 8);
  return state;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = menuFromHandle(menu);
  return m ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = menuFromHandle(menu);
  if (!m || position < 0 || position >= int(m->items.size())) return UINT(-1);
  const MenuItem& i = m->items[std::size_t(position)];
  // A popup has no command of its own, so it gives the same -1 as a bad position.
  return i.popup ? UINT(-1) : i.id;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int bufferSize, UINT flags) {
  // Emptied before the search, so the caller has a valid string even if the item is not found.
  if (buffer && bufferSize > 0) buffer[0] = 0;
  auto place = findItem(menu, item, flags);
  if (!place || !buffer || bufferSize <= 0) return 0;
  const std::string& text = menuFromHandle(place->menu)->items[std::size_t(place->position)].text;
  // One byte is kept for the terminator: "Open" into a buffer of 4 gives "Ope" and returns 3. The
  // text is the raw one, with its '&' and hint.
  int n = std::min(int(text.size()), bufferSize - 1);
  std::memcpy(buffer, text.data(), std::size_t(n));
  buffer[n] = 0;
  return n;
}

BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags) {
  auto place = findItem(menu, item, flags);
  if (!place) return FALSE;
  MenuItem& i = menuFromHandle(place->menu)->items[std::size_t(place->position)];
  i.flags = (i.flags & ~MF_HILITE) | (flags & MF_HILITE);
  // Redraws only when the given menu is the window's own bar; for another menu just the flag
  // changes.
  if (GetMenu(hwnd) == menu) redrawFrame(hwnd);
  return TRUE;
}
