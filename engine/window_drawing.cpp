// The drawing methods on the animation window itself: each gets the
// window's DC and releases it before it returns.
#include "engine/engine.h"

namespace {

// Passing the lambda an HDC makes the call inside it pick the HDC overload, so the HWND forms do
// not call themselves.
template <class Draw>
void onWindow(HWND window, Draw draw) {
  HDC dc = GetDC(window);
  draw(dc);
  ReleaseDC(window, dc);
}

}  // namespace

void drawBufferedUnion(HWND window, int frame, BOOL integrate) {
  onWindow(window, [&](HDC dc) { drawBufferedUnion(dc, frame, integrate); });
}

void drawBufferedStrips(HWND window, int frame, BOOL integrate) {
  onWindow(window, [&](HDC dc) { drawBufferedStrips(dc, frame, integrate); });
}

void drawDirect(HWND window, int frame, BOOL integrate, BOOL repaint) {
  onWindow(window, [&](HDC dc) { drawDirect(dc, frame, integrate, repaint); });
}

void drawShownFrame(HWND window, BOOL integrate) {
  onWindow(window, [&](HDC dc) { drawShownFrame(dc, integrate); });
}

bool leftButtonInWindow() {
  // GetKeyState returns a negative value while the key is down.
  if (GetKeyState(VK_LBUTTON) >= 0) return false;
  if (engineProgram() == EngineProgram::Player && MenuOpen) return false;
  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(AnimationWindow, &cursor);
  // The right and bottom edges are outside: in a client area 320 wide, x = 319 counts and x = 320
  // does not.
  return cursor.x >= AnimationRect.left && cursor.x < AnimationRect.right && cursor.y >= AnimationRect.top &&
         cursor.y < AnimationRect.bottom;
}
