// The journal-record hook of the screen saver: every input resets the idle count.
#include "player/player.h"

LRESULT HOOKFKT(int code, WPARAM wParam, LPARAM lParam) {
  if (code < 0) return DefHookProc(code, wParam, lParam, &JournalHook);
  IdleTicks = 0;
  return 0;
}
