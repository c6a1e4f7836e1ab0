// Operations the window manager's files share among themselves.
#pragma once

#include "user/window_internal.h"

namespace w16::user {

enum class WindowState { Normal, Minimized, Maximized };

MINMAXINFO defaultMinMaxInfo(const Window& w);
// WM_NCCALCSIZE for the window's current rectangle; sets its client area.
void recalcClient(HWND hwnd);
// Moves and sizes (rect in parent coordinates) without z-order or
// activation changes; WM_NCCALCSIZE when the size changed.
void placeWindow(HWND hwnd, const RECT& rect, bool frameChanged);
// Minimises, maximises or restores the placement; no painting, no messages
// but WM_GETMINMAXINFO and WM_NCCALCSIZE.
void setWindowState(HWND hwnd, WindowState state, bool keepFocus);
WindowState windowState(const Window& w);
// WM_SIZE and WM_MOVE for the window's present placement.
void sendSizeMove(HWND hwnd);
// Puts a top-level window (with the windows it owns) or a child at the top.
void raiseWindow(HWND hwnd);
// Activation.
void activateWindow(HWND hwnd, bool byClick);
// Activates the next visible top-level window other than leaving.
void activateAnother(HWND leaving);

// Where the title of a minimised top-level window is drawn (screen).
RECT iconTitleRect(const Window& w);

// The Task List, modal, owned by the window whose system menu asked for it.
void showTaskList(HWND owner);

// The trace line of a top-level window that was shown.
void traceShown(HWND hwnd);

void forgetTimersOf(HWND hwnd);
void forgetHeldDcsOf(HWND hwnd);
// The ranges of a window's own scroll bars (a SCROLLBAR control drops its
// own state with WM_NCDESTROY).
void forgetScrollRangesOf(HWND hwnd);
// The window's own copy of the system menu (GetSystemMenu).
void forgetSystemMenuOf(HWND hwnd);

}  // namespace w16::user
