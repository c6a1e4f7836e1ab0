// Monochrome/colour conversions of BitBlt and the transparent composite the
// animation engine draws with.
#include "gdi_fixture.h"

using namespace w16::gdi;

// The source holds white, black, light grey and white. A pixel becomes 1 where it equals the
// source DC's background and 0 elsewhere, so a light grey background gives 0 0 1 0.
TEST_F(GdiTest, ColourToMonoMakesTheSourceBackgroundOne) {
  auto colour = memoryDc(4, 1);
  fill(colour.bitmap, {255, 0, 7, 255});
  auto mono = memoryDc(4, 1, true);
  struct Case {
    COLORREF bk;
    std::vector<BYTE> expected;
  };
  for (const Case& c : {Case{RGB(255, 255, 255), {1, 0, 0, 1}}, Case{RGB(0, 0, 0), {0, 1, 0, 0}},
                        Case{RGB(192, 192, 192), {0, 0, 1, 0}}}) {
    SetBkColor(colour.dc, c.bk);
    BitBlt(mono.dc, 0, 0, 4, 1, colour.dc, 0, 0, SRCCOPY);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixel(mono.bitmap, x, 0), c.expected[std::size_t(x)]) << x;
  }
}

// A 1 bit takes the destination's background colour and a 0 bit its text colour. With red text on
// blue, the bits 1 0 become 252 and 249.
TEST_F(GdiTest, MonoToColourUsesTheDestinationsColours) {
  auto mono = memoryDc(2, 1, true);
  fill(mono.bitmap, {1, 0});
  auto colour = memoryDc(2, 1);
  struct Case {
    COLORREF text, bk;
    BYTE zero, one;
  };
  for (Case c :
       {Case{RGB(0, 0, 0), RGB(255, 255, 255), 0, 255}, Case{RGB(255, 0, 0), RGB(0, 0, 255), 249, 252}}) {
    SetTextColor(colour.dc, c.text);
    SetBkColor(colour.dc, c.bk);
    // The source DC's colours play no part.
    SetTextColor(mono.dc, RGB(0, 255, 0));
    SetBkColor(mono.dc, RGB(0, 255, 0));
    BitBlt(colour.dc, 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(pixel(colour.bitmap, 0, 0), c.one);
    EXPECT_EQ(pixel(colour.bitmap, 1, 0), c.zero);
  }
}

namespace {

// The flag picks the transparent colour and, with it, the raster operations that go together;
// mixing the two sets would lose the background.
struct CompositeCase {
  int colours;
  bool blackTransparent;
};

class Composite : public GdiTest, public ::testing::WithParamInterface<CompositeCase> {};

// The engine's two steps: a mask against the frame's background colour,
// then mask and frame onto the background.
TEST_P(Composite, TransparentPixelsKeepTheBackground) {
  const CompositeCase c = GetParam();
  resetDisplay(64, 64, c.colours);
  // White is the last index of the mode. Its bits are all ones there, which the AND and OR steps
  // below rely on.
  const BYTE white = c.colours == 256 ? 255 : 15;
  const BYTE transparent = c.blackTransparent ? 0 : white;
  const BYTE other = c.blackTransparent ? white : 0;
  const std::vector<BYTE> frameValues = {transparent, 3, other, transparent, 9, 1};
  const std::vector<BYTE> background = {5, 6, 7, 8, 2, 4};
  auto frame = memoryDc(6, 1);
  fill(frame.bitmap, frameValues);
  SetBkColor(frame.dc, c.blackTransparent ? RGB(0, 0, 0) : RGB(255, 255, 255));
  auto mask = memoryDc(6, 1, true);
  auto dst = memoryDc(6, 1);
  fill(dst.bitmap, background);
  // With black transparent, the mask is 1 on black pixels and expands to white there: background 5
  // AND 255 stays 5, then OR 0 keeps it. An opaque 3 over background 6 gives 6 AND 0 = 0, then 0
  // OR 3 = 3. With white transparent the inverted mask works the other way round: 5 OR 0 then AND
  // 255 is 5, while 6 OR 255 then AND 3 is 3.
  BitBlt(mask.dc, 0, 0, 6, 1, frame.dc, 0, 0, c.blackTransparent ? SRCCOPY : NOTSRCCOPY);
  BitBlt(dst.dc, 0, 0, 6, 1, mask.dc, 0, 0, c.blackTransparent ? SRCAND : SRCPAINT);
  BitBlt(dst.dc, 0, 0, 6, 1, frame.dc, 0, 0, c.blackTransparent ? SRCPAINT : SRCAND);
  for (int x = 0; x < 6; ++x) {
    BYTE expected =
        frameValues[std::size_t(x)] == transparent ? background[std::size_t(x)] : frameValues[std::size_t(x)];
    EXPECT_EQ(pixel(dst.bitmap, x, 0), expected) << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, Composite,
                         ::testing::Values(CompositeCase{256, false}, CompositeCase{256, true},
                                           CompositeCase{16, false}, CompositeCase{16, true}),
                         [](const auto& info) {
                           // The names come out as 256_white or 16_black; they have to differ from
                           // one another and hold only letters, digits and underscores.
                           return std::to_string(info.param.colours) +
                                  (info.param.blackTransparent ? "_black" : "_white");
                         });

}  // namespace

TEST_F(GdiTest, OverlappingCopiesWithinOneBitmap) {
  struct Case {
    int dx, dy;
  };
  const int n = 7, at = 2;  // a 3x3 block at (2, 2) moved by up to 2 stays inside
  for (Case c : {Case{1, 0}, Case{-1, 0}, Case{0, 1}, Case{0, -1}, Case{2, 2}, Case{-2, -1}}) {
    for (DWORD rop : {SRCCOPY, SRCINVERT}) {
      auto m = memoryDc(n, n);
      std::vector<BYTE> values(n * n);
      // The 49 pixels get the distinct values 1 to 49, so a pixel taken from the wrong place
      // shows. Moving right by 1, a naive left-to-right copy would spread 17, the value at (2, 2),
      // along the whole row.
      for (int i = 0; i < n * n; ++i) values[std::size_t(i)] = BYTE(i + 1);
      fill(m.bitmap, values);
      BitBlt(m.dc, at + c.dx, at + c.dy, 3, 3, m.dc, at, at, rop);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
          BYTE src = values[std::size_t((at + y) * n + at + x)];
          // Both operands come from the values before the blit, since the bitmap itself has
          // already changed where source and target overlap.
          BYTE old = values[std::size_t((at + c.dy + y) * n + at + c.dx + x)];
          BYTE expected = rop == SRCCOPY ? src : BYTE(src ^ old);
          EXPECT_EQ(pixel(m.bitmap, at + c.dx + x, at + c.dy + y), expected) << c.dx << "," << c.dy;
        }
    }
  }
}

TEST_F(GdiTest, BlitClipsToTheSourceAndDestination) {
  auto src = memoryDc(2, 2);
  fill(src.bitmap, {9});
  auto dst = memoryDc(4, 4);
  fill(dst.bitmap, {1});
  // Partly outside both: only the overlap is written, nothing read outside.
  EXPECT_TRUE(BitBlt(dst.dc, -1, 3, 4, 4, src.dc, 0, 0, SRCCOPY));
  // Target column 0 takes source column 1 and row 3 takes source row 0. That is the one pixel
  // where both rectangles lie inside their bitmaps.
  EXPECT_EQ(pixel(dst.bitmap, 0, 3), 9);
  EXPECT_EQ(pixel(dst.bitmap, 1, 3), 1);  // source column 2 does not exist
  EXPECT_EQ(pixel(dst.bitmap, 0, 2), 1);
}
