// w16 USER menus and accelerators.
//
// A menu is a text resource (extension MNU) found by name:
//   popup "&File"
//     item "&New..." 101
//     separator
//     popup "E&llipse Center"
//       item "on &Point" 191 checked
//     end
//   end
//   item "\b&Help" 185
// Item texts take the escapes \t (key hint in a column), \b (in a bar item:
// at the right end of the bar; inside a text: the hint right-aligned), \n,
// \\, \" and octal \260. Options after the id: checked, grayed, disabled,
// menubreak. An accelerator table (extension ACC) holds one key a line:
//   ctrl+LEFT 147
//   shift+DELETE 112
//   F9 169
// with the key names of the automation scripts (A..Z 0..9 F1..F12 ENTER
// ESCAPE TAB SPACE BACK LEFT RIGHT UP DOWN HOME END PGUP PGDN INSERT DELETE)
// or VK_ names, and the prefixes ctrl+ shift+ alt+.
#pragma once

#include <w16/types.h>
#include <w16/user_messages.h>

constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_USECHECKBITMAPS = 0x0200;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
// A menu resource by name; null when missing or broken (the reason to stderr).
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
// revert: the standard system menu again; otherwise the window's own copy to change.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
void DrawMenuBar(HWND hwnd);

// For MF_POPUP items newItem is the popup's handle value.
BOOL AppendMenu(HMENU menu, UINT flags, UINT newItem, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT newItem, LPCSTR text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT newItem, LPCSTR text);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// The previous state (MF_GRAYED / MF_DISABLED, MF_CHECKED), -1 for no such item.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
int CheckMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);  // (UINT)-1 for no such item
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);  // (UINT)-1 for a popup
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int bufferSize, UINT flags);
BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags);
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

// ---- Accelerators ------------------------------------------------------
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
// WM_COMMAND (or WM_SYSCOMMAND for a system menu item) to hwnd for a key of
// the table; nothing for a key whose item is greyed or lies in a greyed popup
// (the key is still taken).
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg);
