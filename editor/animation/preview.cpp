// The preview: the engine's animation window on the in-memory frame store,
// and what it does to the editor while it runs.
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "editor/animation/animation.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"
#include "engine/engine.h"

namespace {

HMENU mainMenu() { return MainWindow ? GetMenu(MainWindow) : HMENU(); }

void grayUndo() {
  if (HMENU menu = mainMenu()) {
    EnableMenuItem(menu, IDM_UNDO, MF_BYCOMMAND | MF_GRAYED);
    DrawMenuBar(MainWindow);
  }
}

// x or y of the preview: a random place where the window fits, else 0.
int randomOrigin(int screen, int client) {
  if (client > screen) return 0;
  return int(long(Rand()) * (screen - client) / 32768) / 2;
}

}  // namespace

void startPreview() {
  grayUndo();
  if (!AnimationWindow) {
    Srand(unsigned(std::time(nullptr)));
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_NOPARENTNOTIFY;
    RECT outer{0, 0, Sequence.windowWidth, Sequence.windowHeight};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    const int x = randomOrigin(GetSystemMetrics(SM_CXSCREEN), Sequence.windowWidth);
    const int y = randomOrigin(GetSystemMetrics(SM_CYSCREEN), Sequence.windowHeight);
    char title[sizeof Sequence.title + 1] = "";
    std::memcpy(title, Sequence.title, sizeof Sequence.title);
    if (!CreateWindowEx(exStyle, AnimationClassName, title, style, x, y, outer.right - outer.left,
                        outer.bottom - outer.top, HWND(), HMENU(), HINSTANCE(), nullptr))
      return;
  }
  ShowWindow(AnimationWindow, SW_SHOWNORMAL);
  UpdateWindow(AnimationWindow);
}
