// The player continues with the sequence nextFile in the same window,
// keeping its size (1031) or taking the new sequence's size (1032).
#include <cstring>

#include "engine/window_parts.h"

namespace {

constexpr DWORD AnimationStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD AnimationExStyle = WS_EX_DLGMODALFRAME | WS_EX_NOPARENTNOTIFY;

void setPath(const char* path) {
  std::strncpy(PathBuffer, path, PathBufferSize - 1);
  PathBuffer[PathBufferSize - 1] = '\0';
}

// nextFile's own name in the current folder, else the path as stored.
void nextFileIntoPathBuffer() {
  char stored[sizeof Sequence.nextFile];
  std::memcpy(stored, Sequence.nextFile, sizeof stored);
  stored[sizeof stored - 1] = '\0';
  const char* name = stored + fileNameStart(stored);
  HFILE file = _lopen(name, OF_READ);
  if (file != HFILE_ERROR) {
    _lclose(file);
    setPath(name);
  } else {
    setPath(stored);
  }
}

// The palette is rebuilt by the load: no surface of the window may hold the old one.
void releasePalette(HWND hwnd) {
  HPALETTE stock = handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  HDC dc = GetDC(hwnd);
  SelectPalette(dc, stock, FALSE);
  ReleaseDC(hwnd, dc);
  if (BufferDC) SelectPalette(BufferDC, stock, FALSE);
}

void resizeForNewSequence(HWND hwnd) {
  RECT outer{0, 0, Sequence.windowWidth, Sequence.windowHeight};
  AdjustWindowRectEx(&outer, AnimationStyle, FALSE, AnimationExStyle);
  SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  GetClientRect(hwnd, &AnimationRect);
}

void toStartPosition() {
  PosX = DrawnX = Sequence.startX;
  PosY = DrawnY = Sequence.startY;
}

}  // namespace

void continueWithNextFile(HWND hwnd, UINT message) {
  stopAnimTimer(hwnd);
  nextFileIntoPathBuffer();
  // The old program block goes with the old sequence.
  unlockCycleProgram();
  freeStepCounters();
  releasePalette(hwnd);
  if (!loadSequence()) {
    DestroyWindow(hwnd);
    return;
  }
  if (SaveBitmap) SelectObject(SaveUnderDC, SaveBitmap);

  HDC dc = GetDC(hwnd);
  if (message == WM_NEXTNEWWINDOW && !SaverMode) {
    resizeForNewSequence(hwnd);
    deleteAnimationBuffer();
    if (Sequence.buildInMemory && createAnimationBuffer(dc)) prepareBackground();
    toStartPosition();
  } else if (message == WM_NEXTNEWWINDOW) {
    if (BufferDC && AnimationBuffer) {
      if (ColourMode == 256) SelectPalette(BufferDC, CurrentPalette, FALSE);
      prepareBackground();
    }
    toStartPosition();
    Sequence.leftButtonStops = 1;
  } else if (BufferDC && ColourMode == 256) {
    SelectPalette(BufferDC, CurrentPalette, FALSE);
  }
  prepareWindowDC(dc);
  ReleaseDC(hwnd, dc);

  replaceMaskBitmap();
  SetBkColor(FrameDC, TransparentColour);
  if (!AnimationBuffer) Sequence.buildInMemory = 0;

  resetCycleState();
  prepareCycleProgram();
  if (Sequence.title[0]) {
    char title[sizeof Sequence.title + 1] = {};
    std::memcpy(title, Sequence.title, sizeof Sequence.title);
    SetWindowText(hwnd, title);
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}
