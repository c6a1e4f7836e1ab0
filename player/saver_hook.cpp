// HOOKFKT sees every input event of the system: a key or button press, or
// moving the shown saver's cursor by 10 pixels, is activity. It only resets
// the idle count, notes the waking press and posts the wake message; the
// window does the rest.
#include <cstdlib>

#include "player/player.h"
#include "player/saver.h"

namespace {

bool movedFarEnough() {
  POINT now;
  GetCursorPos(&now);
  return std::abs(now.x - SavedCursorPos.x) >= SaverMoveThreshold ||
         std::abs(now.y - SavedCursorPos.y) >= SaverMoveThreshold;
}

bool isActivity(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return true;
    case WM_MOUSEMOVE:
      return !SaverActive || movedFarEnough();
    default:  // releases, system keys (Alt and its combinations)
      return false;
  }
}

}  // namespace

LRESULT HOOKFKT(int code, WPARAM wParam, LPARAM lParam) {
  if (code < 0) return DefHookProc(code, wParam, lParam, &JournalHook);
  const auto* event = LParamToPtr<const EVENTMSG>(lParam);
  if (!event || !isActivity(event->message)) return 0;
  if (SaverActive && !SaverEnding && AnimationWindow) {
    WakingMessage = event->message == WM_MOUSEMOVE ? 0 : event->message;
    PostMessage(AnimationWindow, WM_ENDSAVER, 0, 0);
  }
  IdleTicks = 0;
  return 0;
}
