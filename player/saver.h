// The screen saver: the input watch (HOOKFKT), the idle count, showing and
// ending the full-screen show, and the password lock with its two dialogs.
// The password lives in memory only, for as long as the player runs.
#pragma once

#include <w16/w16.h>

#include "engine/engine.h"

// Posted by the hook to the animation window when activity ends the show.
constexpr UINT WM_ENDSAVER = WM_USER + 33;
static_assert(WM_ENDSAVER == WM_SAVEREND);

constexpr int SaverPasswordMax = 19;  // characters read from a password field
// Mouse movement from SavedCursorPos that counts as activity.
constexpr int SaverMoveThreshold = 10;

// Dialog items.
constexpr int IDC_PASSWORD_PROMPT = 103;
constexpr int IDC_NEW_PASSWORD = 201;
constexpr int IDC_RETYPED_PASSWORD = 202;
constexpr int IDC_PASSWORD_OK = 203;
constexpr int IDC_CHECKED_PASSWORD = 301;

// ---- State ----

extern BOOL SaverActive;      // the show is on: full screen, cursor hidden
extern BOOL SaverEnding;      // a wake message is being handled; the hook posts no other
extern POINT SavedCursorPos;  // where movement is measured from
extern char SaverPassword[SaverPasswordMax + 1];
extern BOOL PasswordSet;
extern UINT WakingMessage;  // the key or button press that woke the show, while it is queued

// ---- Operations ----

// Gives the animation window the player's screen-saver handling and the About box.
void connectSaver();

// The animation window's screen-saver messages (WM_TIMER while waiting,
// WM_QUERYOPEN, WM_ENDSAVER, the system commands); true when handled.
bool saverMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
void countIdleTick(HWND hwnd);
void showSaver(HWND hwnd);
void endSaver(HWND hwnd);
// Whether the window may close now: always, unless the show is up with a
// password set; then only when "PWDCTL" is given the right one.
bool closeAllowed(HWND hwnd);
void passwordCommand(HWND hwnd);

// ShowCursor until the display count is negative (hide) or not (show).
void hideCursorFully();
void showCursorFully();

// The dialog procedures of "PWDIN" (set the password) and "PWDCTL" (check it).
BOOL PASSIN(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PASSCTL(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
