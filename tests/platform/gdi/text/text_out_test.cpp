// TextOut and ExtTextOut: colours, background, opaque and clipped rectangles.
#include <set>

#include "text_fixture.h"

TEST_F(TextTest, TextTakesTheTextColourAndOpaqueModeTheBackground) {
  for (COLORREF colour : {RGB(255, 0, 0), PALETTEINDEX(3)}) {
    clear();
    SetTextColor(dc, colour);
    draw(10, 10, "Colour");
    // Without this check a colour that mapped to white would let the set comparison pass with
    // nothing drawn.
    ASSERT_NE(w16::gdi::colourIndex(dc, colour), kWhite);
    std::set<BYTE> used(surface().pixels.begin(), surface().pixels.end());
    // Exactly two values may occur, so blended edge pixels would fail here.
    EXPECT_EQ(used, (std::set<BYTE>{kWhite, w16::gdi::colourIndex(dc, colour)}));
  }
  clear();
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 0));
  // White text on black turns the measure round: glyph pixels no longer count as ink, and the box
  // spans the filled background cell instead of the strokes.
  SetTextColor(dc, RGB(255, 255, 255));
  draw(10, 10, "Colour");
  const RECT box = ink();
  EXPECT_EQ(box.right - box.left, LOWORD(GetTextExtent(dc, "Colour", 6)));
  EXPECT_EQ(box.bottom - box.top, metrics().tmHeight);
}

TEST_F(TextTest, ExtTextOutFillsTheOpaqueRectangleAndClipsToIt) {
  SetBkColor(dc, RGB(0, 0, 0));
  const RECT r{30, 30, 50, 40};
  // A null string of length 0 leaves only the rectangle to draw. It is filled even though the
  // background mode is still transparent, and its right and bottom edges stay exclusive, as in
  // ink().
  EXPECT_TRUE(ExtTextOut(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  const RECT box = ink();
  EXPECT_EQ(box.left, 30);
  EXPECT_EQ(box.top, 30);
  EXPECT_EQ(box.right, 50);
  EXPECT_EQ(box.bottom, 40);
  clear();
  // The text starts 5 pixels left of and above the rectangle, so strokes that ignored the clip
  // could land outside it.
  EXPECT_TRUE(ExtTextOut(dc, 25, 25, ETO_CLIPPED, &r, "WWWWWW", 6, nullptr));
  const RECT clipped = ink();
  EXPECT_GE(clipped.left, 30);
  EXPECT_GE(clipped.top, 30);
  EXPECT_LE(clipped.right, 50);
  EXPECT_LE(clipped.bottom, 40);
  EXPECT_GT(inkCount(), 0);
}

TEST_F(TextTest, ExtTextOutPlacesCharactersByTheGivenAdvances) {
  const int dx[3] = {30, 30, 30};
  ExtTextOut(dc, 10, 10, 0, nullptr, "III", 3, dx);
  // Three separate strokes 30 pixels apart.
  int strokes = 0;
  const RECT box = ink();
  const int y = (box.top + box.bottom) / 2;
  // Each step from white to ink along the middle row counts as one stroke. The scan starts at 1
  // because it looks back one pixel.
  for (int x = 1; x < kWidth; ++x) strokes += pixel(x, y) != kWhite && pixel(x - 1, y) == kWhite;
  EXPECT_EQ(strokes, 3);
  // The first and last characters start two advances apart, 2 * 30 = 60; the third advance only
  // moves past the end.
  EXPECT_GE(box.right - box.left, 60);
}

TEST_F(TextTest, TextOutRefusesBadArguments) {
  EXPECT_FALSE(TextOut(dc, 0, 0, nullptr, 2));
  EXPECT_FALSE(TextOut(dc, 0, 0, "ab", -1));
  EXPECT_FALSE(TextOut(HDC(), 0, 0, "ab", 2));
  // A length of zero is valid and draws nothing, unlike the three refused calls before it. The ink
  // count below covers all four.
  EXPECT_TRUE(TextOut(dc, 0, 0, "ab", 0));
  EXPECT_EQ(inkCount(), 0);
}

TEST_F(TextTest, TextIsClippedToTheBitmap) {
  // Partly outside on every side: nothing is written past the surface.
  SelectObject(dc, font("DejaVu Sans", -60));
  draw(-20, -20, "Wg");
  draw(kWidth - 30, kHeight - 30, "Wg");
  EXPECT_GT(inkCount(), 0);
}

TEST_F(TextTest, ScreenTextStaysInsideTheVisibleRectangles) {
  HDC screenDc = w16::gdi::createScreenDc();
  // The origin puts the DC's (0, 0) at (40, 30) on the screen, while the visible rectangle is
  // given in screen coordinates. The text therefore begins 10 pixels left of and 5 above the part
  // that may show.
  w16::gdi::setDcOrigin(screenDc, POINT{40, 30});
  w16::gdi::setDcVisibleRects(screenDc, {RECT{50, 35, 90, 45}});
  auto& screen = w16::gdi::screen();
  // The whole screen is made white first, so any other value found later comes from this one
  // TextOut.
  std::fill(screen.pixels.begin(), screen.pixels.end(), kWhite);
  SetBkMode(screenDc, OPAQUE);
  SetBkColor(screenDc, RGB(0, 0, 0));
  TextOut(screenDc, 0, 0, "Clipped to the window", 21);
  int inside = 0, outside = 0;
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x) {
      const bool visible = x >= 50 && x < 90 && y >= 35 && y < 45;
      (visible ? inside : outside) += screen.row(y)[x] != kWhite;
    }
  EXPECT_EQ(inside, 40 * 10);  // the opaque cell covers the visible part
  EXPECT_EQ(outside, 0);
  DeleteDC(screenDc);
}
