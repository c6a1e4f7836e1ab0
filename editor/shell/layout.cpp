// The sizes of canvas and actual-size view for the window's size state, and
// laying the views out again when frame or view sizes change.
#include <algorithm>

#include "editor/paint/paint.h"
#include "editor/shell/shell.h"
#include "seqfile/seqfile.h"

// Keeps the canvas, back buffer, scroll bars, status line and actual-size view in step with the
// window's size state. The maximised sizes come from a table ordered by rising height, where the
// last row not above h wins: 700 takes the 600 row, a 320 by 416 canvas. These globals must be set
// before rebuildCanvasSurfaces, which makes the bitmap and bars from them and then calls
// relayoutViews if there are frames.
void setMaximisedLayout(int h) {
  struct Row {
    int minimumHeight, canvasWidth, canvasHeight, viewX, viewWidth, frameHeight;
  };
  static constexpr Row rows[] = {
      {0, 256, 216, 352, 280, 216},
      {480, 256, 328, 352, 280, 340},
      {600, 320, 416, 416, 376, 440},
      {768, 416, 560, 528, 480, 580},
  };
  const Row* chosen = &rows[0];
  for (const Row& r : rows)
    if (h >= r.minimumHeight) chosen = &r;
  CanvasMaxWidth = chosen->canvasWidth;
  CanvasMaxHeight = chosen->canvasHeight;
  ActualViewX = chosen->viewX;
  ActualViewWidth = chosen->viewWidth;
  MaxFrameHeight = chosen->frameHeight;
}

// The width is what remains right of x 352, cut to a multiple of 16 and held within 280 to 544:
// 700 gives 336, 1000 gives 544.
int restoredViewWidth(int clientWidth) {
  if (clientWidth < 352) return MinimumViewWidth;
  return std::clamp((clientWidth - 352) / 16 * 16, MinimumViewWidth, MaximumViewWidth);
}

void rebuildCanvasSurfaces(int sizeKind) {
  SizeState = sizeKind;
  if (BackBufferDC) {
    // A bitmap cannot be deleted while it is selected into a DC, so the placeholder takes its
    // place first.
    SelectObject(BackBufferDC, BackBufferPlaceholder);
    if (BackBuffer) DeleteObject(BackBuffer);
    HDC display = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    BackBuffer = CreateCompatibleBitmap(display, CanvasMaxWidth, CanvasMaxHeight);
    DeleteDC(display);
    SelectObject(BackBufferDC, BackBuffer);
  }
  if (StatusLine)
    SetWindowPos(StatusLine, nullptr, CanvasX, CanvasMaxHeight + 78, CanvasMaxWidth, CellSize + 10,
                 SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  if (MainWindow) {
    if (CanvasHScroll) DestroyWindow(CanvasHScroll);
    if (CanvasVScroll) DestroyWindow(CanvasVScroll);
    CanvasHScroll =
        CreateWindow("SCROLLBAR", "", WS_CHILD | SBS_HORZ | SBS_TOPALIGN, CanvasX, 48, CanvasMaxWidth,
                     GetSystemMetrics(SM_CYHSCROLL), MainWindow, nullptr, EditorInstance, nullptr);
    CanvasVScroll = CreateWindow("SCROLLBAR", "", WS_CHILD | SBS_VERT | SBS_LEFTALIGN, 56, CanvasY,
                                 GetSystemMetrics(SM_CXVSCROLL), CanvasMaxHeight, MainWindow, nullptr,
                                 EditorInstance, nullptr);
  }
  if (FrameCount != 0) relayoutViews();
}

void relayoutViews() {
  RenderedX = RenderedY = -1;
  if (ActualView) {
    const int y = FrameHeight > 260 ? 48 : 72;
    const int height = std::min(FrameHeight, MaxFrameHeight) + GetSystemMetrics(SM_CYHSCROLL) + 32;
    MoveWindow(ActualView, ActualViewX, y, ActualViewWidth, height, TRUE);
    // The view's WM_CREATE handler runs again on a live window with a null lParam, so it must
    // stand repetition and read no CREATESTRUCT.
    SendMessage(ActualView, WM_CREATE, 0, 0);
    InvalidateRect(ActualView, nullptr, TRUE);
  }
  if (CanvasWindow) {
    SendMessage(CanvasWindow, WM_CREATE, 0, 0);
    InvalidateRect(CanvasWindow, nullptr, FALSE);
  }
  showStatus(1, CurrentFrame, 0);
}
