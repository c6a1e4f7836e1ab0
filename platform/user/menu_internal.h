// Menus inside: the menu records behind HMENU, the system menu, layout and
// drawing of bars and popups, and tracking them with mouse and keys.
#pragma once

#include "user/resource_templates.h"
#include "user/window_internal.h"

namespace w16::user {

struct MenuItem {
  UINT flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_HILITE ...
  UINT id = 0;     // the command; for a popup its handle's value
  HMENU popup;
  std::string text;
  bool separator() const { return (flags & MF_SEPARATOR) != 0; }
  bool greyed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct Menu {
  std::vector<MenuItem> items;
  bool system = false;  // a window's system menu
};

Menu* menuFromHandle(HMENU menu);
HMENU makeMenu();
HMENU menuFromTemplate(const std::vector<MenuItemTemplate>& items);

// An item by command (searching popups too) or by position; where it lies.
struct ItemPlace {
  HMENU menu;
  int position = -1;
  std::vector<std::pair<HMENU, int>> path;  // the popups above it: (menu, position) from the top
};
std::optional<ItemPlace> findItem(HMENU menu, UINT item, UINT byFlags);
// Whether the command's item, or a popup it lies in, is greyed or disabled.
bool commandGreyed(HMENU menu, UINT id);

// The window whose system menu this is; null otherwise.
HWND systemMenuOwner(HMENU menu);

// Splits an item text into its label and its key hint; rightAligned for a
// "\b" hint (and for a bar item starting with "\b").
struct ItemText {
  std::string label;
  std::string hint;
  bool rightAligned = false;
};
ItemText splitItemText(const std::string& text);

// The mnemonic of a menu or control text ("&File" gives 'F'), upper case; 0 for none.
char mnemonicOf(std::string_view text);

// Menu bar layout in window coordinates, given the bar's rectangle top-left
// and width: one rectangle per item.
std::vector<RECT> menuBarItemRects(HMENU menu, int left, int top, int width);
int menuBarHeightFor(HMENU menu, int width);
void drawMenuBarItems(HMENU menu, HDC dc, const RECT& bar, int selected);

// Popup layout: the popup's size and each item's rectangle (client coordinates).
SIZE popupSize(HMENU menu);
std::vector<RECT> popupItemRects(HMENU menu);
void drawPopup(HMENU menu, HDC dc, int selected);

// The popup window class (#32768) that shows one popup.
std::shared_ptr<WindowClass> popupMenuClass();

// Tracks a menu: from the bar (first bar item to open, -1 for the bar
// selected only), the system menu, or a popup at a screen point.
void trackMenuBar(HWND owner, int openItem, bool byMouse);
void trackSystemMenu(HWND owner, POINT screenPoint, bool byMouse);
bool trackPopup(HMENU menu, HWND owner, POINT screenPoint, bool byMouse);

// The Alt key released after it served another key (an accelerator, a
// mnemonic) does not then select the menu bar.
void suppressNextMenuKey();

// Joins the bar drawing and tracking to the window manager.
void installMenuHooks();

}  // namespace w16::user
