// The three ways of putting a frame over the background: through the
// window-sized buffer as one union rectangle or as bands, or straight onto
// the window without a buffer.
#include <algorithm>
#include <cstdlib>

#include "engine/engine.h"

namespace {

// Selects frame f into FrameDC; false when the store holds no such frame.
bool selectFrame(int frame) {
  if (frame < 0 || frame >= FrameCount || !FrameBitmaps[frame]) return false;
  SelectObject(FrameDC, FrameBitmaps[frame]);
  return true;
}

POINT newPlace(int frame) {
  return POINT{PosX + FrameRecords[frame].offsetX, PosY + FrameRecords[frame].offsetY};
}

void copyRect(HDC dst, int x, int y, int width, int height, HDC src) {
  if (width > 0 && height > 0) BitBlt(dst, x, y, width, height, src, x, y, SRCCOPY);
}

// The mask is 1 where the colour surfaces must keep their background
// (black transparent) or must be cleared to white (white transparent).
void makeMask() {
  BitBlt(MaskDC, 0, 0, FrameWidth, FrameHeight, FrameDC, 0, 0,
         Sequence.transparentBlack ? SRCCOPY : NOTSRCCOPY);
}

// Frame over the frame-sized region at (x, y) of dc, transparent pixels left out.
void composeFrame(HDC dc, int x, int y) {
  makeMask();
  if (Sequence.transparentBlack) {
    BitBlt(dc, x, y, FrameWidth, FrameHeight, MaskDC, 0, 0, SRCAND);
    BitBlt(dc, x, y, FrameWidth, FrameHeight, FrameDC, 0, 0, SRCPAINT);
  } else {
    BitBlt(dc, x, y, FrameWidth, FrameHeight, MaskDC, 0, 0, SRCPAINT);
    BitBlt(dc, x, y, FrameWidth, FrameHeight, FrameDC, 0, 0, SRCAND);
  }
}

void saveUnder(HDC from, POINT at) {
  BitBlt(SaveUnderDC, 0, 0, FrameWidth, FrameHeight, from, at.x, at.y, SRCCOPY);
}

void restoreUnder(HDC to, int x, int y) {
  BitBlt(to, x, y, FrameWidth, FrameHeight, SaveUnderDC, 0, 0, SRCCOPY);
}

void fillBand(HDC dc, int x, int y, int width, int height) {
  if (width > 0 && height > 0) PatBlt(dc, x, y, width, height, PATCOPY);
}

}  // namespace

void saveBackgroundUnder(HDC from) {
  saveUnder(from, POINT{PosX, PosY});
  DrawnX = PosX;
  DrawnY = PosY;
}

void drawBufferedUnion(HDC windowDC, int frame, BOOL integrate) {
  if (!AnimationBuffer || !selectFrame(frame)) return;
  POINT n = newPlace(frame);
  int left = std::min<int>(n.x, DrawnX);
  int top = std::min<int>(n.y, DrawnY);
  int width = std::abs(n.x - DrawnX) + FrameWidth;
  int height = std::abs(n.y - DrawnY) + FrameHeight;

  saveUnder(BufferDC, n);
  composeFrame(BufferDC, n.x, n.y);
  // One copy erases the old picture and shows the new one.
  copyRect(windowDC, left, top, width, height, BufferDC);
  if (!integrate) restoreUnder(BufferDC, n.x, n.y);
  DrawnX = i16(n.x);
  DrawnY = i16(n.y);
}

void drawBufferedStrips(HDC windowDC, int frame, BOOL integrate) {
  if (!AnimationBuffer || !selectFrame(frame)) return;
  POINT n = newPlace(frame);
  saveUnder(BufferDC, n);
  composeFrame(SaveUnderDC, 0, 0);

  // The parts of the old place the new one does not cover, and the picture.
  const int w = FrameWidth;
  const int h = FrameHeight;
  if (DrawnY < n.y) copyRect(windowDC, DrawnX, DrawnY, w, n.y - DrawnY, BufferDC);
  if (DrawnX < n.x) copyRect(windowDC, DrawnX, DrawnY, n.x - DrawnX, h, BufferDC);
  if (n.x < DrawnX) copyRect(windowDC, n.x + w, DrawnY, DrawnX - n.x, h, BufferDC);
  restoreUnder(windowDC, n.x, n.y);
  if (n.y < DrawnY) copyRect(windowDC, DrawnX, n.y + h, w, DrawnY - n.y, BufferDC);

  if (integrate) restoreUnder(BufferDC, n.x, n.y);
  DrawnX = i16(n.x);
  DrawnY = i16(n.y);
}

void drawDirect(HDC windowDC, int frame, BOOL integrate, BOOL repaint) {
  if (!selectFrame(frame)) return;
  POINT n = newPlace(frame);
  if (repaint) {
    PrevIntegrated = FALSE;
    integrate = FALSE;
  }
  if (n.x != DrawnX || n.y != DrawnY) {
    if (Sequence.transparentBlack && BackgroundBrush) {
      // Nothing is saved: the bands the picture leaves get the background colour.
      if (!PrevIntegrated) {
        HBRUSH old = SelectObject(windowDC, BackgroundBrush);
        const int w = FrameWidth;
        const int h = FrameHeight;
        if (DrawnX < n.x) fillBand(windowDC, DrawnX, DrawnY, n.x - DrawnX, h);
        if (DrawnX > n.x) fillBand(windowDC, n.x + w, DrawnY, DrawnX - n.x, h);
        if (DrawnY < n.y) fillBand(windowDC, DrawnX, DrawnY, w, n.y - DrawnY);
        if (DrawnY > n.y) fillBand(windowDC, DrawnX, n.y + h, w, DrawnY - n.y);
        SelectObject(windowDC, old);
      }
    } else {
      if (!PrevIntegrated) restoreUnder(windowDC, DrawnX, DrawnY);
      saveUnder(windowDC, n);
    }
  }
  BitBlt(windowDC, n.x, n.y, FrameWidth, FrameHeight, FrameDC, 0, 0, SRCCOPY);
  DrawnX = i16(n.x);
  DrawnY = i16(n.y);
  PrevIntegrated = integrate;
}
