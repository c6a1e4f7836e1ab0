// The canvas window "Editor" (EDITWIND): its layout for the frame size and
// zoom, the paint from the back buffer, and the mouse handed to the tools.
#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

namespace {

// One axis of the layout: the window's extent and the largest scroll position.
void layoutAxis(int frameSize, int canvasMax, int& extent, int& scrollMax) {
  extent = canvasMax;
  scrollMax = frameSize - canvasMax / Zoom;
  if (frameSize * Zoom <= canvasMax) {
    extent = frameSize * Zoom;
    scrollMax = 0;
  }
}

void layoutBar(HWND bar, int scrollMax) {
  if (!bar) return;
  SetScrollRange(bar, SB_CTL, 0, scrollMax, FALSE);
  ShowWindow(bar, scrollMax > 0 ? SW_SHOWNA : SW_HIDE);
}

void clampScroll(HWND bar, int scrollMax, int& pos) {
  if (pos > scrollMax) pos = scrollMax;
  if (pos < 0) pos = 0;
  if (bar && scrollMax != 0) SetScrollPos(bar, SB_CTL, pos, TRUE);
}

void layoutCanvas(HWND hwnd) {
  // Without a frame the canvas keeps the size it was made with, hidden.
  if (FrameWidth <= 0 || FrameHeight <= 0) return;
  layoutAxis(FrameWidth, CanvasMaxWidth, CanvasWidth, ScrollMaxX);
  layoutAxis(FrameHeight, CanvasMaxHeight, CanvasHeight, ScrollMaxY);
  layoutBar(CanvasHScroll, ScrollMaxX);
  layoutBar(CanvasVScroll, ScrollMaxY);
  MoveWindow(hwnd, CanvasX, CanvasY, CanvasWidth, CanvasHeight, TRUE);
  DotSize = canvasDotSize();
  if (BackBufferDC && BackBuffer) SelectObject(BackBufferDC, BackBuffer);
  clampScroll(CanvasHScroll, ScrollMaxX, ScrollX);
  clampScroll(CanvasVScroll, ScrollMaxY, ScrollY);
  RenderedX = RenderedY = -1;
  PolygonVertexCount = 0;
  if (CanvasState == AreaSelected)
    makeRubberPen(DotSize / 2, PALETTEINDEX(WORD(ColourBarCells - 1)));
  else
    CanvasState = Idle;
}

void paintCanvas(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (FrameCount > 0 && BackBufferDC) {
    if (RenderedX != ScrollX || RenderedY != ScrollY) buildBackBuffer();
    BitBlt(dc, 0, 0, CanvasWidth, CanvasHeight, BackBufferDC, 0, 0, SRCCOPY);
    if (CanvasState == AreaSelected) drawAreaFrame(dc);
    RenderedX = ScrollX;
    RenderedY = ScrollY;
  }
  EndPaint(hwnd, &ps);
}

// The zoomed cell under a client position (unsigned division, as the
// position's words are).
POINT cellAt(LPARAM lParam) {
  return POINT{int(LOWORD(DWORD(lParam)) / unsigned(Zoom)), int(HIWORD(DWORD(lParam)) / unsigned(Zoom))};
}

POINT pixelOf(POINT cell) { return POINT{cell.x + ScrollX, cell.y + ScrollY}; }

bool sameCell(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

void mouseMoved(HWND hwnd, WPARAM keys, LPARAM lParam) {
  if (CanvasState == Tracking && keys != MK_LBUTTON) {
    // The button went up outside, or a modifier joined it: only the rubber
    // figure goes; a release inside still finishes it.
    if (PolygonVertexCount) {
      PolygonVertexCount = 0;
      RenderedX = RenderedY = -1;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    CanvasState = Idle;
    return;
  }
  const POINT cell = cellAt(lParam);
  if (sameCell(cell, MouseCell)) return;
  MouseCell = cell;
  MousePixel = pixelOf(cell);
  showStatus(2, MousePixel.x, MousePixel.y);
  // The pasted box follows the mouse before it is pressed.
  if (DrawTool == ToolPastePlace && !(keys & MK_LBUTTON)) pasteTrack(hwnd);
  if (keys == MK_LBUTTON && DrawTool != ToolSpray && DrawTool == PressTool && !DragBlocked) {
    HDC dc = GetDC(hwnd);
    const int saved = SaveDC(dc);
    toolDrag(hwnd, dc);
    RestoreDC(dc, saved);
    ReleaseDC(hwnd, dc);
  }
}

void pickColour() {
  SelectObject(FrameDC, FrameBitmaps[std::size_t(CurrentFrame)]);
  const COLORREF colour = GetPixel(FrameDC, MousePixel.x, MousePixel.y);
  if (colour == CLR_INVALID) return;
  selectColourIndex(int(GetNearestPaletteIndex(CurrentPalette, colour)));
}

void leftPressed(HWND hwnd, WPARAM keys, LPARAM lParam) {
  MouseCell = cellAt(lParam);
  MousePixel = pixelOf(MouseCell);
  if (FrameCount == 0) return;
  if (keys & MK_SHIFT) {
    pickColour();
    return;
  }
  PressTool = DrawTool;
  DragBlocked = 0;
  PendingFrameMove = 0;
  if (DrawTool != ToolArea) saveUndo(CurrentFrame);
  toolPress(hwnd);
}

bool figureTool(int tool) {
  return tool == ToolLine || tool == ToolRectangle || tool == ToolEllipse || tool == ToolPolygon ||
         tool == ToolArea;
}

void leftReleased(HWND hwnd, WPARAM keys, LPARAM lParam) {
  if (PressTool != DrawTool || DragBlocked || (keys & MK_SHIFT) || FrameCount == 0) return;
  const POINT release = pixelOf(cellAt(lParam));
  if (figureTool(DrawTool) && sameCell(release, StartPoint)) return;
  SelectObject(FrameDC, FrameBitmaps[std::size_t(CurrentFrame)]);
  toolRelease(hwnd, release);
}

// The right button sets the pixel of the last mouse message to the
// transparent colour; the erase can be undone and counts as a change.
void rightPressed(HWND hwnd) {
  DragBlocked = 0;
  if (FrameCount == 0) return;
  if (DrawTool == ToolPolygon) {
    closePolygon(hwnd);
    return;
  }
  if (DrawTool > ToolText) return;
  saveUndo(CurrentFrame);
  HDC dc = GetDC(hwnd);
  HBRUSH stock = handle_cast<HBRUSH>(GetStockObject(Sequence.transparentBlack ? BLACK_BRUSH : WHITE_BRUSH));
  plotPointWith(dc, stock, TransparentColour);
  ReleaseDC(hwnd, dc);
  markFrameModified();
}

}  // namespace

int canvasDotSize() { return Zoom == 2 ? 2 : Zoom - GridOn; }

void makeRubberPen(int width, COLORREF colour) {
  HPEN pen = CreatePen(PS_INSIDEFRAME, width, colour);
  if (RubberPen) DeleteObject(RubberPen);
  RubberPen = pen;
}

void buildBackBuffer() {
  SelectObject(FrameDC, FrameBitmaps[std::size_t(CurrentFrame)]);
  SelectObject(BackBufferDC, GridBrush ? GridBrush : handle_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBrushOrg(BackBufferDC, 0, 0);
  StretchBlt(BackBufferDC, 0, 0, CanvasWidth, CanvasHeight, FrameDC, ScrollX, ScrollY, CanvasWidth / Zoom,
             CanvasHeight / Zoom, MERGECOPY);
}

LRESULT EDITWIND(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      layoutCanvas(hwnd);
      return 0;
    case WM_PAINT:
      paintCanvas(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      mouseMoved(hwnd, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      leftPressed(hwnd, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      leftReleased(hwnd, wParam, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      rightPressed(hwnd);
      return 0;
    case WM_TIMER:
      if (wParam == SprayTimer) toolTimer(hwnd);
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
