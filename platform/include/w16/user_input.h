// w16 USER input: virtual keys, key and mouse state, the cursor.
#pragma once

#include <w16/types.h>

constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SELECT = 0x29;
constexpr int VK_PRINT = 0x2A;
constexpr int VK_EXECUTE = 0x2B;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_HELP = 0x2F;
// '0'..'9' and 'A'..'Z' are their own virtual keys.
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SEPARATOR = 0x6C;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F9 = 0x78;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;

// High bit (negative result): down; low bit: toggled.
int GetKeyState(int virtualKey);       // as of the message last retrieved
int GetAsyncKeyState(int virtualKey);  // now
void GetKeyboardState(BYTE* keys256);

void GetCursorPos(POINT* point);
void SetCursorPos(int x, int y);  // produces a mouse move
int ShowCursor(BOOL show);        // the new display count; shown while >= 0
void ClipCursor(const RECT* rect);
UINT GetDoubleClickTime();
void SetDoubleClickTime(UINT milliseconds);
BOOL SwapMouseButton(BOOL swap);

// Resource names of the system's cursors and icons (pass a null instance).
inline const LPCSTR IDC_ARROW = reinterpret_cast<LPCSTR>(std::uintptr_t(32512));
inline const LPCSTR IDC_IBEAM = reinterpret_cast<LPCSTR>(std::uintptr_t(32513));
inline const LPCSTR IDC_WAIT = reinterpret_cast<LPCSTR>(std::uintptr_t(32514));
inline const LPCSTR IDC_CROSS = reinterpret_cast<LPCSTR>(std::uintptr_t(32515));
inline const LPCSTR IDC_UPARROW = reinterpret_cast<LPCSTR>(std::uintptr_t(32516));
inline const LPCSTR IDC_SIZE = reinterpret_cast<LPCSTR>(std::uintptr_t(32640));
inline const LPCSTR IDC_ICON = reinterpret_cast<LPCSTR>(std::uintptr_t(32641));
inline const LPCSTR IDC_SIZENWSE = reinterpret_cast<LPCSTR>(std::uintptr_t(32642));
inline const LPCSTR IDC_SIZENESW = reinterpret_cast<LPCSTR>(std::uintptr_t(32643));
inline const LPCSTR IDC_SIZEWE = reinterpret_cast<LPCSTR>(std::uintptr_t(32644));
inline const LPCSTR IDC_SIZENS = reinterpret_cast<LPCSTR>(std::uintptr_t(32645));
inline const LPCSTR IDI_APPLICATION = reinterpret_cast<LPCSTR>(std::uintptr_t(32512));
inline const LPCSTR IDI_HAND = reinterpret_cast<LPCSTR>(std::uintptr_t(32513));
inline const LPCSTR IDI_QUESTION = reinterpret_cast<LPCSTR>(std::uintptr_t(32514));
inline const LPCSTR IDI_EXCLAMATION = reinterpret_cast<LPCSTR>(std::uintptr_t(32515));
inline const LPCSTR IDI_ASTERISK = reinterpret_cast<LPCSTR>(std::uintptr_t(32516));

// A resource by name, or by number (a name below 65536 is a number).
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
// A .bmp resource; black-and-white pictures become monochrome. Null when missing or broken.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);  // the previous one
HCURSOR GetCursor();
