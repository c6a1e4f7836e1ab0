// The player from start to end: find, prepare, load, register, create, loop,
// clean up, end action.
#include "engine/engine.h"
#include "player/player.h"
#include "player/saver.h"
#include "seqfile/seqfile.h"

void prepareDrawingSurfaces() {
  WaitCursor = LoadCursor(nullptr, IDC_WAIT);
  ArrowCursor = LoadCursor(nullptr, IDC_ARROW);
  createFrameSurfaces();
  HDC display = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  ScreenWidth = i16(GetDeviceCaps(display, HORZRES));
  ScreenHeight = i16(GetDeviceCaps(display, VERTRES));
  DeleteDC(display);
  MaxFrameHeight = 580;
}

bool registerAnimationClass(HINSTANCE instance) {
  const bool saver = Sequence.playFlags & playFlag::screenSaver;
  WNDCLASS wc{};
  wc.style = CS_OWNDC | CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = ANIMATION;
  wc.hInstance = instance;
  wc.hIcon = LoadIcon(instance, saver ? "BURN" : "FILM");
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = AnimationClassName;
  return RegisterClass(&wc) != 0;
}

int runMessageLoop() {
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}

void cleanUpPlayer() {
  if (JournalHookInstalled) {
    UnhookWindowsHook(WH_JOURNALRECORD, HOOKFKT);
    JournalHookInstalled = FALSE;
  }
  clearFrameStore();
  deleteFrameSurfaces();
}

namespace {
constexpr char TextNoAnimationWindow[] = "Unable to open the animation window!";

// Only one screen saver runs at a time; normal players share the first one's
// class, and register it as the first would when it never comes (the first
// ended, or its record was refused).
bool classUsable(HINSTANCE instance, HINSTANCE previous) {
  if (!previous) return registerAnimationClass(instance);
  if (Sequence.playFlags & playFlag::screenSaver) return false;
  WNDCLASS shared;
  return GetClassInfo(instance, AnimationClassName, &shared) || registerAnimationClass(instance);
}

bool secondScreenSaver(HINSTANCE previous) {
  return previous && (Sequence.playFlags & playFlag::screenSaver);
}
}  // namespace

int playerMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine) {
  useSeqfileProgram(SeqfileProgram::Player);
  useEngineProgram(EngineProgram::Player);
  connectSaver();
  w16::registerWindowProc("ANIMATION", ANIMATION);
  if (!findSequenceFile(commandLine)) return -1;
  prepareDrawingSurfaces();
  int exitCode = 0;
  if (loadSequence()) {
    AnimationWindow = classUsable(instance, previous) ? createPlayerWindow(instance) : HWND();
    if (AnimationWindow)
      exitCode = runMessageLoop();
    else if (!secondScreenSaver(previous))  // the one end without a window that is meant
      MessageBox(nullptr, TextNoAnimationWindow, "Error", MB_OK | MB_ICONSTOP);
  }
  cleanUpPlayer();
  performEndAction();
  return exitCode;
}
