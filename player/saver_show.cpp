// Waiting as an icon, showing full screen, and ending the show (with the
// password asked first when one is set).
#include "player/player.h"
#include "player/saver.h"

void hideCursorFully() {
  while (ShowCursor(FALSE) >= 0) {
  }
}

void showCursorFully() {
  while (ShowCursor(TRUE) < 0) {
  }
}

void countIdleTick(HWND hwnd) {
  if (!MenuOpen) ++IdleTicks;
  // Unsigned: saverDelay 0 shows the saver on the first tick without input.
  if (IdleTicks > IdleLimit) showSaver(hwnd);
}

void showSaver(HWND hwnd) {
  hideCursorFully();
  SaverActive = TRUE;
  ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  UpdateWindow(hwnd);
  GetCursorPos(&SavedCursorPos);
}

namespace {

// The press that woke the saver is still queued: typed into the password
// field it would spoil the entry, so it goes. Later input stays.
void dropWakingPress() {
  MSG msg;
  if (WakingMessage) PeekMessage(&msg, HWND(), WakingMessage, WakingMessage, PM_REMOVE);
  WakingMessage = 0;
}

bool passwordAccepted(HWND hwnd) {
  if (AnimTimer > 0) KillTimer(hwnd, AnimationTimerId);
  dropWakingPress();
  // The animation stands still behind the dialog.
  return DialogBox(HINSTANCE(), "PWDCTL", hwnd, PASSCTL) == 1;
}

}  // namespace

void endSaver(HWND hwnd) {
  SaverEnding = TRUE;
  // The press that woke the show ends it and nothing else, password or not:
  // let through, the icon would take it as a system key (the space bar
  // opening its menu, which stops the idle count).
  dropWakingPress();
  showCursorFully();
  const bool accepted = !PasswordSet || passwordAccepted(hwnd);
  AnimTimer = int(SetTimer(hwnd, AnimationTimerId, AnimationTimerMs, nullptr));
  if (accepted) {
    ShowWindow(hwnd, SW_MINIMIZE);
    UpdateWindow(hwnd);
    SaverActive = FALSE;
    IdleTicks = 0;
    SaverEnding = FALSE;
    if (!AnimTimer) AnimTimer = int(SetTimer(hwnd, AnimationTimerId, AnimationTimerMs, nullptr));
    return;
  }
  // Refused: the show goes on, and movement is measured from here.
  SaverEnding = FALSE;
  GetCursorPos(&SavedCursorPos);
  hideCursorFully();
}

bool closeAllowed(HWND hwnd) {
  if (!SaverActive || !PasswordSet) return true;
  if (SaverEnding) return false;  // the password is being asked already
  SaverEnding = TRUE;
  showCursorFully();
  const bool accepted = passwordAccepted(hwnd);
  AnimTimer = int(SetTimer(hwnd, AnimationTimerId, AnimationTimerMs, nullptr));
  SaverEnding = FALSE;
  MenuOpen = FALSE;
  if (accepted) return true;
  // Refused: the show goes on, as after a refused wake.
  GetCursorPos(&SavedCursorPos);
  hideCursorFully();
  return false;
}

void passwordCommand(HWND hwnd) {
  if (AnimTimer > 0) {
    KillTimer(hwnd, AnimationTimerId);
    AnimTimer = -1;
  }
  DialogBox(HINSTANCE(), "PWDIN", hwnd, PASSIN);
  if (AnimTimer == -1) AnimTimer = int(SetTimer(hwnd, AnimationTimerId, AnimationTimerMs, nullptr));
}
