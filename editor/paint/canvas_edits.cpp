// What every edit of the current frame goes through: the undo copy, the
// single-pixel paint, the refresh of canvas and actual-size view, the mark.
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

namespace {

// Guards the calls to currentBitmap, which indexes FrameBitmaps without a check of its own.
bool haveCurrentFrame() { return FrameCount > 0 && CurrentFrame >= 0 && CurrentFrame < FrameCount; }

HBITMAP currentBitmap() { return FrameBitmaps[std::size_t(CurrentFrame)]; }

}  // namespace

void saveUndo(int frame) {
  if (frame < 0 || frame >= FrameCount || !UndoBitmap || !FrameBitmaps[std::size_t(frame)]) return;
  // Must run before the edit draws, as it copies the frame's present pixels; UndoBitmap holds one
  // copy, so each call overwrites the last.
  SelectObject(FrameDC, FrameBitmaps[std::size_t(frame)]);
  SelectObject(UndoDC, UndoBitmap);
  if (BitBlt(UndoDC, 0, 0, FrameWidth, FrameHeight, FrameDC, 0, 0, SRCCOPY) && MainWindow)
    EnableMenuItem(GetMenu(MainWindow), IDM_UNDO, MF_BYCOMMAND | MF_ENABLED);
}

void refreshAfterEdit(int repaint) {
  if (!haveCurrentFrame()) return;
  if (FrameViewX != NotInView && ActualView) {
    HDC view = GetDC(ActualView);
    SelectObject(FrameDC, currentBitmap());
    BitBlt(view, FrameViewX, StripTop, FrameWidth, FrameHeight, FrameDC, 0, 0, SRCCOPY);
    ReleaseDC(ActualView, view);
  }
  if (repaint) {
    // Scroll positions are clamped to 0 or more, so -1 matches none and the next paint rebuilds
    // the back buffer from the frame.
    RenderedX = RenderedY = -1;
    if (CanvasWindow) InvalidateRect(CanvasWindow, nullptr, FALSE);
  }
}

void markFrameModified() {
  if (!haveCurrentFrame()) return;
  FrameRecord& record = FrameRecords[std::size_t(CurrentFrame)];
  // Further edits of a frame already marked skip the status update.
  if (!record.frameSaved) return;
  record.frameSaved = 0;
  showStatus(1, CurrentFrame, 0);
}

void plotPointWith(HDC dc, HBRUSH brush, COLORREF colour) {
  if (!haveCurrentFrame()) return;
  // With Zoom 8 and DotSize 7, cell 3 fills pixels 24 to 30 and leaves 31 to the grid.
  const int x = MouseCell.x * Zoom, y = MouseCell.y * Zoom;
  // The back buffer needs the dot too: a repaint at an unchanged scroll position copies it without
  // a rebuild.
  if (BackBufferDC) {
    HBRUSH old = SelectObject(BackBufferDC, brush);
    PatBlt(BackBufferDC, x, y, DotSize, DotSize, PATCOPY);
    SelectObject(BackBufferDC, old);
  }
  if (dc) {
    HBRUSH old = SelectObject(dc, brush);
    PatBlt(dc, x, y, DotSize, DotSize, PATCOPY);
    SelectObject(dc, old);
  }
  const int px = MousePixel.x, py = MousePixel.y;
  if (px < 0 || py < 0 || px >= FrameWidth || py >= FrameHeight) return;
  SelectObject(FrameDC, currentBitmap());
  SetPixel(FrameDC, px, py, colour);
  if (FrameViewX == NotInView || !ActualView) return;
  RECT client;
  GetClientRect(ActualView, &client);
  // A picture partly scrolled out has a negative FrameViewX: at -5, pixel 3 gives -2 and is
  // skipped.
  const int vx = FrameViewX + px;
  if (vx < 0 || vx >= client.right) return;
  HDC view = GetDC(ActualView);
  BitBlt(view, vx, StripTop + py, 1, 1, FrameDC, px, py, SRCCOPY);
  ReleaseDC(ActualView, view);
}

void plotPoint(HDC dc, COLORREF colour) { plotPointWith(dc, CurrentBrush, colour); }
