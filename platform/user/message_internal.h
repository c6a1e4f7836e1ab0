// What the queue, input, timers and hooks share.
#pragma once

#include "user/backend.h"
#include "user/window_internal.h"

namespace w16::user {

// Whether a message passes a GetMessage/PeekMessage filter.
bool passesFilter(const MSG& msg, HWND hwnd, UINT first, UINT last);

// Puts a message at the head of the posted queue (TranslateMessage).
void postMessageFirst(const MSG& msg);

// The head of the input queue as a message, if one passes the filter.
bool takeInputMessage(MSG& out, HWND hwnd, UINT first, UINT last, bool remove);
// A due timer as WM_TIMER.
bool takeTimerMessage(MSG& out, HWND hwnd, UINT first, UINT last, bool remove);
DWORD tickMilliseconds();

// Hooks (the journal-record hook: backend.h).
bool keyboardHookDiscards(int code, WPARAM virtualKey, LPARAM keyData);

// Keyboard layout (US): the character a key gives (the key for a character:
// backend.h).
int characterForKey(int virtualKey, bool shift, bool ctrl, bool capsLock);
int scanCodeForKey(int virtualKey);

// The mouse position (reading it: backend.h) and the key state.
void setCursorPosition(POINT p);
BYTE asyncKeyState(int virtualKey);

// The cursor shown over the screen (SetCursor) changed or was asked for.
void showCursorShape(HCURSOR cursor);

}  // namespace w16::user
