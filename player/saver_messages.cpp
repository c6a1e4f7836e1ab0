// What the animation window hands to the player in screen-saver mode.
#include "about/about.h"
#include "player/player.h"
#include "player/saver.h"

namespace {

bool queryOpen(LRESULT* result) {
  if (SaverActive) return false;  // the default answer
  hideCursorFully();
  SaverActive = TRUE;
  GetCursorPos(&SavedCursorPos);
  *result = 1;
  return true;
}

bool systemCommand(HWND hwnd, WPARAM command) {
  switch (command & 0xFFF0) {
    case SC_MAXIMIZE:
      showSaver(hwnd);
      return true;
    case IDM_PASSWORD:
      passwordCommand(hwnd);
      return true;
    case SC_CLOSE:
      // A locked show ends only with the password, by Close as by a key.
      return !closeAllowed(hwnd);
    case SC_RESTORE:
      // Opening the icon by hand (its Restore item is gray): the window asks
      // first, and the show starts when it may open.
      if (!IsIconic(hwnd)) return false;
      return !SendMessage(hwnd, WM_QUERYOPEN, 0, 0);
    default:
      return false;
  }
}

// The animation area: in screen-saver mode one pixel wider and higher than
// the screen. The window asks while it is being created, before the start-up
// has widened ScreenWidth and ScreenHeight.
RECT animationArea() {
  if (SaverMode) return RECT{0, 0, ScreenWidth + 1, ScreenHeight + 1};
  RECT client{};
  GetClientRect(AnimationWindow, &client);
  return client;
}

}  // namespace

bool saverMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
  if (!SaverMode) return false;
  *result = 0;
  switch (message) {
    case WM_TIMER:
      if (SaverActive) return false;  // the animation plays
      countIdleTick(hwnd);
      return true;
    case WM_QUERYOPEN:
      return queryOpen(result);
    case WM_ENDSAVER:
      endSaver(hwnd);
      return true;
    case WM_SYSCOMMAND:
      return systemCommand(hwnd, wParam);
    case WM_CLOSE:
      return !closeAllowed(hwnd);
    default:
      return false;
  }
}

void connectSaver() {
  EngineProgramHooks.saverMessage = saverMessage;
  EngineProgramHooks.animationArea = animationArea;
  EngineProgramHooks.aboutDialog = [](HWND owner) { showAboutBox(HINSTANCE(), owner); };
}
