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
// Only one screen saver runs at a time; normal players share the first one's class.
bool classUsable(HINSTANCE instance, HINSTANCE previous) {
  if (!previous) return registerAnimationClass(instance);
  return !(Sequence.playFlags & playFlag::screenSaver);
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
  if (loadSequence() && classUsable(instance, previous)) {
    AnimationWindow = createPlayerWindow(instance);
    if (AnimationWindow) exitCode = runMessageLoop();
  }
  cleanUpPlayer();
  performEndAction();
  return exitCode;
}
