// Large pictures are composed band by band; what reaches the window and the
// buffer must be what whole-picture operations give.
#include <gtest/gtest.h>
#include <w16/w16.h>

#include "engine/engine.h"
#include "gdi/dc_state.h"
#include "gdi/gdi_objects.h"

namespace {

constexpr int W = 2048, H = 150;  // several bands high
// The spare 40 columns and 100 rows hold every place the test uses: the furthest right edge is 27
// + 2048 = 2075 of 2088, the lowest bottom edge 90 + 150 = 240 of 250. No picture is clipped.
constexpr int WindowW = W + 40, WindowH = H + 100;

// The lookup result is used at once, so b must name a live bitmap. The reference leads straight to
// the stored pixels, which lets a scene be filled and read without a blit.
w16::gdi::PixelStore& pixelsOf(HBITMAP b) { return w16::gdi::findBitmap(b)->surface().pixels; }

// A picture with transparent holes of both kinds, a buffer and a window of
// their own patterns.
struct Scene {
  HDC window = nullptr;
  HBITMAP windowBitmap;

  Scene(bool transparentBlack, POINT drawn) {
    w16::gdi::resetDisplay(640, 480, 256);
    useSeqfileProgram(SeqfileProgram::Player);
    useEngineProgram(EngineProgram::Player);
    createFrameSurfaces();
    Sequence = newSequenceHeader();
    Sequence.transparentBlack = transparentBlack;
    TransparentColour = transparentBlack ? RGB(0, 0, 0) : RGB(255, 255, 255);
    AnimationRect = RECT{0, 0, WindowW, WindowH};
    resetAnimationState();
    FrameWidth = W;
    FrameHeight = H;
    FrameCount = 1;
    FrameBitmaps[0] = CreateCompatibleBitmap(FrameDC, W, H);
    SelectObject(FrameDC, FrameBitmaps[0]);
    // A blit from colour to monochrome turns pixels of the source's background colour into ones
    // and the others into zeros. composeWhole depends on this to get its mask from the frame.
    SetBkColor(FrameDC, TransparentColour);
    const BYTE black = 0, white = 255;  // the first and last static colours
    auto& frame = pixelsOf(FrameBitmaps[0]);
    // Pixel 0 is white, 11 is black and 77 is white, because the test by 7 comes first. The other
    // values lie between 20 and 219, so they match neither hole colour.
    for (std::size_t i = 0; i < frame.size(); ++i)
      frame[i] = i % 7 == 0 ? white : i % 11 == 0 ? black : BYTE(20 + i % 200);
    SaveBitmap = CreateCompatibleBitmap(SaveUnderDC, W, H);
    SelectObject(SaveUnderDC, SaveBitmap);
    MaskDC = CreateCompatibleDC(nullptr);
    MaskBitmap = CreateBitmap(W, H, 1, 1, nullptr, 0);
    SelectObject(MaskDC, MaskBitmap);
    BufferDC = CreateCompatibleDC(nullptr);
    AnimationBuffer = CreateCompatibleBitmap(FrameDC, WindowW, WindowH);
    SelectObject(BufferDC, AnimationBuffer);
    auto& buffer = pixelsOf(AnimationBuffer);
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = BYTE(30 + i % 13);
    window = CreateCompatibleDC(nullptr);
    windowBitmap = CreateCompatibleBitmap(FrameDC, WindowW, WindowH);
    SelectObject(window, windowBitmap);
    auto& shown = pixelsOf(windowBitmap);
    // The buffer holds 30 to 42 and the window 60 to 76, so a pixel restored from the buffer
    // cannot pass for one left untouched.
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = BYTE(60 + i % 17);
    // The picture counts as drawn here although the window shows just its pattern. run() then
    // changes PosX and PosY alone, which makes the move.
    PosX = DrawnX = i16(drawn.x);
    PosY = DrawnY = i16(drawn.y);
    saveBackgroundUnder(BufferDC);
  }
  // A bitmap cannot be deleted while a device context has it selected, so each context goes before
  // its bitmap.
  ~Scene() {
    DeleteDC(window);
    DeleteObject(windowBitmap);
    DeleteDC(BufferDC);
    DeleteObject(AnimationBuffer);
    DeleteDC(MaskDC);
    DeleteObject(MaskBitmap);
    BufferDC = MaskDC = nullptr;
    AnimationBuffer = MaskBitmap = nullptr;
    clearFrameStore();
    deleteFrameSurfaces();
  }
};

// The same tick as whole-picture operations.
void composeWhole(HDC dc, int x, int y) {
  // With black transparent, the holes are ones: SRCAND keeps the background there and blackens the
  // rest, then SRCPAINT adds the frame. With white transparent the mask is inverted and the two
  // operations change places.
  BitBlt(MaskDC, 0, 0, W, H, FrameDC, 0, 0, Sequence.transparentBlack ? SRCCOPY : NOTSRCCOPY);
  BitBlt(dc, x, y, W, H, MaskDC, 0, 0, Sequence.transparentBlack ? SRCAND : SRCPAINT);
  BitBlt(dc, x, y, W, H, FrameDC, 0, 0, Sequence.transparentBlack ? SRCPAINT : SRCAND);
}
void copy(HDC to, int x, int y, int w, int h, HDC from) {
  if (w > 0 && h > 0) BitBlt(to, x, y, w, h, from, x, y, SRCCOPY);
}
// The background is saved before composing so that the last line can take the picture out of the
// buffer again. One copy covers both places: a move by (3, 2) copies 2051 x 152 pixels from (20,
// 50).
void unionWhole(HDC window, POINT n, BOOL integrate) {
  BitBlt(SaveUnderDC, 0, 0, W, H, BufferDC, n.x, n.y, SRCCOPY);
  composeWhole(BufferDC, n.x, n.y);
  copy(window, std::min<int>(n.x, DrawnX), std::min<int>(n.y, DrawnY), std::abs(n.x - DrawnX) + W,
       std::abs(n.y - DrawnY) + H, BufferDC);
  if (!integrate) BitBlt(BufferDC, n.x, n.y, W, H, SaveUnderDC, 0, 0, SRCCOPY);
}
// Composing happens in the save-under, so the buffer stays clean for restoring the strips. A move
// by (7, -45) restores 7 x 150 pixels at the left and 2048 x 45 from y = 155.
void stripsWhole(HDC window, POINT n, BOOL integrate) {
  BitBlt(SaveUnderDC, 0, 0, W, H, BufferDC, n.x, n.y, SRCCOPY);
  composeWhole(SaveUnderDC, 0, 0);
  if (DrawnY < n.y) copy(window, DrawnX, DrawnY, W, n.y - DrawnY, BufferDC);
  if (DrawnX < n.x) copy(window, DrawnX, DrawnY, n.x - DrawnX, H, BufferDC);
  if (n.x < DrawnX) copy(window, n.x + W, DrawnY, DrawnX - n.x, H, BufferDC);
  BitBlt(window, n.x, n.y, W, H, SaveUnderDC, 0, 0, SRCCOPY);
  if (n.y < DrawnY) copy(window, DrawnX, n.y + H, W, DrawnY - n.y, BufferDC);
  if (integrate) BitBlt(BufferDC, n.x, n.y, W, H, SaveUnderDC, 0, 0, SRCCOPY);
}

struct Result {
  w16::gdi::PixelStore window, buffer;
};

// Each call builds its own scene, so both ways of drawing start from the same pixels. The result
// is filled before the scene's destructor deletes the bitmaps.
Result run(bool strips, bool transparentBlack, POINT from, POINT to, BOOL integrate, bool whole) {
  Scene scene(transparentBlack, from);
  PosX = i16(to.x);
  PosY = i16(to.y);
  if (whole)
    (strips ? stripsWhole : unionWhole)(scene.window, to, integrate);
  else if (strips)
    drawBufferedStrips(scene.window, 0, integrate);
  else
    drawBufferedUnion(scene.window, 0, integrate);
  return Result{pixelsOf(scene.windowBitmap), pixelsOf(AnimationBuffer)};
}

}  // namespace

TEST(CompositingBands, LargePicturesComeOutAsWholePictureOperationsGive) {
  const POINT from{20, 50};
  const POINT moves[] = {{3, 2}, {-3, -2}, {0, 40}, {7, -45}, {0, 0}};
  for (bool strips : {false, true})
    for (bool black : {false, true})
      for (POINT move : moves)
        for (BOOL integrate : {FALSE, TRUE}) {
          SCOPED_TRACE(testing::Message() << (strips ? "strips" : "union") << (black ? ", black" : ", white")
                                          << " transparent, by (" << move.x << ", " << move.y << ")"
                                          << (integrate ? ", integrated" : ""));
          const POINT to{from.x + move.x, from.y + move.y};
          const Result banded = run(strips, black, from, to, integrate, false);
          const Result whole = run(strips, black, from, to, integrate, true);
          EXPECT_TRUE(banded.window == whole.window);
          EXPECT_TRUE(banded.buffer == whole.buffer);
        }
}
