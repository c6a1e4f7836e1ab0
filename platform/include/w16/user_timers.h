// w16 USER timers and hooks.
#pragma once

#include <w16/types.h>

// Timers tick at most every VELUMO_TICK_MS (55 ms unless set); a timer never
// has more than one WM_TIMER pending.
using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT id, DWORD time);
UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);

namespace w16 {
// The shortest interval between two ticks of a timer, as VELUMO_TICK_MS sets it.
DWORD timerTickMilliseconds();
}  // namespace w16

constexpr int WH_MSGFILTER = -1;
constexpr int WH_JOURNALRECORD = 0;
constexpr int WH_JOURNALPLAYBACK = 1;
constexpr int WH_KEYBOARD = 2;
constexpr int WH_GETMESSAGE = 3;
constexpr int WH_CALLWNDPROC = 4;
constexpr int WH_CBT = 5;
constexpr int WH_SYSMSGFILTER = 6;

constexpr int HC_ACTION = 0;
constexpr int HC_GETNEXT = 1;
constexpr int HC_SKIP = 2;
constexpr int HC_NOREM = 3;
constexpr int HC_NOREMOVE = 3;
constexpr int HC_SYSMODALON = 4;
constexpr int HC_SYSMODALOFF = 5;

// What a journal hook sees of one input event (lParam is a token for it).
// Mouse: paramL x, paramH y (screen). Keys: paramL (scan << 8) | virtual key,
// paramH the repeat count.
struct EVENTMSG {
  UINT message = 0;
  UINT paramL = 0;
  UINT paramH = 0;
  DWORD time = 0;
};

// A hook procedure; WH_KEYBOARD gets the virtual key in wParam and the key
// data in lParam and discards the key by answering non-zero.
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);
// Installs proc first in the chain; the result is the hook it goes before,
// which the procedure passes to DefHookProc.
HOOKPROC SetWindowsHook(int hookId, HOOKPROC proc);
BOOL UnhookWindowsHook(int hookId, HOOKPROC proc);
LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* nextHook);
