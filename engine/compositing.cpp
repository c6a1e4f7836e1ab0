// The three ways of putting a frame over the background: through the
// window-sized buffer as one union rectangle or as strips, or straight onto
// the window without a buffer.
#include <algorithm>
#include <cstdlib>

#include "engine/engine.h"

namespace {

// Whether the frame in FrameDC is a monochrome bitmap (on a two-colour
// display, or the editor's two-colour frames on a 16-colour one).
bool SelectedFrameMonochrome = false;

// Selects frame f into FrameDC; false when the store holds no such frame.
bool selectFrame(int frame) {
  if (frame < 0 || frame >= FrameCount || !FrameBitmaps[frame]) return false;
  SelectObject(FrameDC, FrameBitmaps[frame]);
  BITMAP format{};
  SelectedFrameMonochrome = GetObject(FrameBitmaps[frame], sizeof format, &format) && format.bmPlanes == 1 &&
                            format.bmBitsPixel == 1;
  return true;
}

POINT newPlace(int frame) {
  return POINT{PosX + FrameRecords[frame].offsetX, PosY + FrameRecords[frame].offsetY};
}

void copyRect(HDC dst, int x, int y, int width, int height, HDC src) {
  if (width > 0 && height > 0) BitBlt(dst, x, y, width, height, src, x, y, SRCCOPY);
}

// Picture rows [first, first + count). A large picture is composed band by
// band: every surface's rows of one band are still in the processor's cache
// from the band's first operation to its last. Each operation works row by
// row, so the pixels come out as from whole-picture operations.
struct Rows {
  int first, count;
};
constexpr int BandBytes = 131072;

template <class Fn>
void inBands(Fn fn) {
  const int step = std::max(16, BandBytes / std::max(FrameWidth, 1));
  for (int first = 0; first < FrameHeight; first += step)
    fn(Rows{first, std::min(step, FrameHeight - first)});
}

// Frame rows r over the frame-sized region at (x, y) of dc, transparent
// pixels left out: the mask is 1 where dc must keep its background (black
// transparent) or must be cleared to white (white transparent), then the
// frame is ORed or ANDed in. SpriteBlt does all three in one pass over the
// frame, making the mask from the frame afresh as it goes. From a
// monochrome frame the mask is the frame's own bits (1 on white) whatever
// FrameDC's background colour, so there black transparency needs the
// inverted copy.
void composeFrame(HDC dc, int x, int y, Rows r) {
  const int at = y + r.first;
  const DWORD blackTransparent = SelectedFrameMonochrome ? NOTSRCCOPY : SRCCOPY;
  if (Sequence.transparentBlack)
    SpriteBlt(dc, x, at, FrameWidth, r.count, FrameDC, 0, r.first, blackTransparent, SRCAND, SRCPAINT);
  else
    SpriteBlt(dc, x, at, FrameWidth, r.count, FrameDC, 0, r.first, NOTSRCCOPY, SRCPAINT, SRCAND);
}

void saveUnder(HDC from, POINT at, Rows r) {
  BitBlt(SaveUnderDC, 0, r.first, FrameWidth, r.count, from, at.x, at.y + r.first, SRCCOPY);
}

void restoreUnder(HDC to, int x, int y, Rows r) {
  BitBlt(to, x, y + r.first, FrameWidth, r.count, SaveUnderDC, 0, r.first, SRCCOPY);
}

Rows allRows() { return Rows{0, FrameHeight}; }

void fillBand(HDC dc, int x, int y, int width, int height) {
  if (width > 0 && height > 0) PatBlt(dc, x, y, width, height, PATCOPY);
}

}  // namespace

void saveBackgroundUnder(HDC from) {
  saveUnder(from, POINT{PosX, PosY}, allRows());
  DrawnX = PosX;
  DrawnY = PosY;
}

void drawBufferedUnion(HDC windowDC, int frame, BOOL integrate) {
  if (!AnimationBuffer || !selectFrame(frame)) return;
  const POINT n = newPlace(frame);
  const int left = std::min<int>(n.x, DrawnX);
  const int width = std::abs(n.x - DrawnX) + FrameWidth;
  const int top = std::min<int>(n.y, DrawnY);
  const int bottom = std::max<int>(n.y, DrawnY) + FrameHeight;

  inBands([&](Rows r) {
    saveUnder(BufferDC, n, r);
    composeFrame(BufferDC, n.x, n.y, r);
    // One copy erases the old picture and shows the new one: the first band
    // takes the rows above the new place too, the last those below it.
    const int from = r.first == 0 ? top : n.y + r.first;
    const int to = r.first + r.count == FrameHeight ? bottom : n.y + r.first + r.count;
    copyRect(windowDC, left, from, width, to - from, BufferDC);
    if (!integrate) restoreUnder(BufferDC, n.x, n.y, r);
  });
  DrawnX = i16(n.x);
  DrawnY = i16(n.y);
}

void drawBufferedStrips(HDC windowDC, int frame, BOOL integrate) {
  if (!AnimationBuffer || !selectFrame(frame)) return;
  const POINT n = newPlace(frame);

  // The parts of the old place the new one does not cover, and the picture.
  const int w = FrameWidth;
  const int h = FrameHeight;
  if (DrawnY < n.y) copyRect(windowDC, DrawnX, DrawnY, w, n.y - DrawnY, BufferDC);
  if (DrawnX < n.x) copyRect(windowDC, DrawnX, DrawnY, n.x - DrawnX, h, BufferDC);
  if (n.x < DrawnX) copyRect(windowDC, n.x + w, DrawnY, DrawnX - n.x, h, BufferDC);
  inBands([&](Rows r) {
    saveUnder(BufferDC, n, r);
    composeFrame(SaveUnderDC, 0, 0, r);
    restoreUnder(windowDC, n.x, n.y, r);
  });
  if (n.y < DrawnY) copyRect(windowDC, DrawnX, n.y + h, w, DrawnY - n.y, BufferDC);

  if (integrate) restoreUnder(BufferDC, n.x, n.y, allRows());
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
      if (!PrevIntegrated) restoreUnder(windowDC, DrawnX, DrawnY, allRows());
      saveUnder(windowDC, n, allRows());
    }
  }
  BitBlt(windowDC, n.x, n.y, FrameWidth, FrameHeight, FrameDC, 0, 0, SRCCOPY);
  DrawnX = i16(n.x);
  DrawnY = i16(n.y);
  PrevIntegrated = integrate;
}
