// The animation window: a fixed captioned window at a random place in the
// upper left, or the screen saver's full-screen popup that starts as an icon.
#include <ctime>

#include "engine/engine.h"
#include "player/player.h"
#include "seqfile/seqfile.h"

namespace {
constexpr DWORD NormalStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD NormalExStyle = WS_EX_DLGMODALFRAME | WS_EX_NOPARENTNOTIFY;
constexpr DWORD SaverStyle = WS_POPUP | WS_MAXIMIZE | WS_SYSMENU | WS_MAXIMIZEBOX;

HWND createNormalWindow(HINSTANCE instance) {
  SaverMode = FALSE;
  // Seeded before both Rand calls below, so the window's place varies with the time of the run.
  Srand(unsigned(std::time(nullptr)));
  RECT outer{0, 0, Sequence.windowWidth, Sequence.windowHeight};
  // Grows the client size to the outer size. The frame can push left and top below zero, so the
  // outer width is right minus left, not right alone.
  AdjustWindowRectEx(&outer, NormalStyle, FALSE, NormalExStyle);
  const int x = normalWindowPosition(GetSystemMetrics(SM_CXSCREEN), Sequence.windowWidth, Rand());
  const int y = normalWindowPosition(GetSystemMetrics(SM_CYSCREEN), Sequence.windowHeight, Rand());
  HWND window =
      CreateWindowEx(NormalExStyle, AnimationClassName, Sequence.title, NormalStyle, x, y,
                     outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
  if (!window) return window;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  return window;
}

HWND createSaverWindow(HINSTANCE instance) {
  IdleTicks = 0;
  SaverMode = TRUE;
  // WORD comes first so that a negative delay isn't sign-extended, and DWORD keeps the product
  // from being cut to 16 bits: a delay of 60 gives 1020 ticks.
  IdleLimit = DWORD(WORD(Sequence.saverDelay)) * 17;
  JournalHook = SetWindowsHook(WH_JOURNALRECORD, HOOKFKT);
  JournalHookInstalled = TRUE;
  HWND window = CreateWindow(AnimationClassName, Sequence.title, SaverStyle, 0, 0, ScreenWidth, ScreenHeight,
                             nullptr, nullptr, instance, nullptr);
  ++ScreenWidth;
  ++ScreenHeight;
  if (!window) return window;
  ShowWindow(window, SW_SHOWMINIMIZED);
  UpdateWindow(window);
  AnimTimer = int(SetTimer(window, AnimationTimerId, AnimationTimerMs, nullptr));
  Sequence.leftButtonStops = 1;
  return window;
}
}  // namespace

int normalWindowPosition(int screenExtent, int clientExtent, int random) {
  // Random scales the free space, and the shift then halves it, which keeps the window in the
  // upper left. With a screen of 1024, a client of 320 and random 16384, 704 * 16384 / 32768 is
  // 352, so the position is 176. A client larger than the screen gives a negative value, which
  // becomes 0.
  const i16 quotient = i16(LONG(i16(screenExtent - clientExtent)) * random / 32768);
  const int position = quotient >> 1;
  return position < 0 ? 0 : position;
}

HWND createPlayerWindow(HINSTANCE instance) {
  if (Sequence.playFlags & playFlag::screenSaver) return createSaverWindow(instance);
  return createNormalWindow(instance);
}
