// SpriteBlt against the three blits through a mask it stands for, and its
// one-pass rows at every vector level against the plain per-pixel rule.
#include <random>

#include "gdi/sprite_rows.h"
#include "gdi_fixture.h"

namespace {

struct SpriteCase {
  const char* name;
  int colours;
  // maskRop draws the frame into a monochrome mask, applyRop puts that mask on the destination,
  // and paintRop draws the frame over the result.
  DWORD maskRop, applyRop, paintRop;
  // srcBk is the transparent colour: going to monochrome, source pixels of the background colour
  // become 1 and others 0. Going back, 0 bits take dstText and 1 bits dstBk.
  COLORREF srcBk, dstText, dstBk;
  RECT clip;  // of the destination; empty: none
  int x, y, xSrc, ySrc, width, height;
};

class SpriteBltTest : public GdiTest {};

TEST_F(SpriteBltTest, GivesThePixelsOfTheThreeBlitsItStandsFor) {
  constexpr COLORREF White = RGB(255, 255, 255), Black = RGB(0, 0, 0), Red = RGB(255, 0, 0);
  const RECT none{0, 0, 0, 0};
  // In the first case a white pixel becomes 1, is inverted to 0 and painted as black, which leaves
  // the destination; AND with white leaves it again. Another pixel s becomes 1 in the mask, turns
  // the destination white, and AND then gives s. The black form reaches the same select with AND
  // first and OR second.
  const SpriteCase cases[] = {
      // The engine's two forms: one pass.
      {"white transparent", 256, NOTSRCCOPY, SRCPAINT, SRCAND, White, Black, White, none, 3, 2, 0, 0, 37, 21},
      {"black transparent", 256, SRCCOPY, SRCAND, SRCPAINT, Black, Black, White, none, 0, 5, 1, 1, 36, 22},
      {"sixteen colours", 16, NOTSRCCOPY, SRCPAINT, SRCAND, White, Black, White, none, 7, 0, 0, 0, 37, 23},
      {"two colours", 2, NOTSRCCOPY, SRCPAINT, SRCAND, White, Black, White, none, 7, 0, 0, 0, 37, 23},
      {"two colours, black transparent", 2, SRCCOPY, SRCAND, SRCPAINT, Black, Black, White, none, 7, 0, 0, 0,
       37, 23},
      {"clipped destination", 256, NOTSRCCOPY, SRCPAINT, SRCAND, White, Black, White, RECT{5, 4, 30, 17}, 2,
       1, 0, 0, 37, 23},
      {"off the destination", 256, SRCCOPY, SRCAND, SRCPAINT, Black, Black, White, none, -9, 30, 0, 0, 37,
       23},
      // Colours or codes that do not reduce to a select: through a mask.
      {"red text colour", 256, NOTSRCCOPY, SRCPAINT, SRCAND, White, Red, White, none, 3, 2, 0, 0, 37, 21},
      {"inverting paint", 256, NOTSRCCOPY, SRCPAINT, SRCINVERT, White, Black, White, none, 3, 2, 0, 0, 37,
       21},
      {"red transparent", 256, SRCCOPY, SRCAND, SRCPAINT, Red, Black, White, none, 3, 2, 0, 0, 37, 21},
  };
  std::mt19937 random(3);
  for (const SpriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    w16::gdi::resetDisplay(320, 200, c.colours);
    // Despite its name this is a mask for pixel values: 255, 15 or 1 for 256, 16 or 2 colours.
    const BYTE depth = BYTE(c.colours - 1);
    MemoryDc frame = memoryDc(37, 23), fused = memoryDc(48, 40), literal = memoryDc(48, 40),
             mask = memoryDc(37, 23, true);
    const BYTE key = w16::gdi::colourIndex(frame.dc, c.srcBk);
    auto& f = surfaceOf(frame.bitmap);
    // About a third of the pixels get the transparent index, so both outcomes of the select occur
    // often.
    for (BYTE& p : f.pixels) p = random() % 3 == 0 ? key : BYTE(random() & depth);
    // This is a reference to the live surface, so after SpriteBlt it shows the result. The copy in
    // before is what keeps the old pixels.
    auto& under = surfaceOf(fused.bitmap);
    for (BYTE& p : under.pixels) p = BYTE(random() & depth);
    surfaceOf(literal.bitmap).pixels = under.pixels;
    const std::vector<BYTE> before(under.pixels.begin(), under.pixels.end());
    SetBkColor(frame.dc, c.srcBk);
    for (HDC dc : {fused.dc, literal.dc}) {
      SetTextColor(dc, c.dstText);
      SetBkColor(dc, c.dstBk);
      if (c.clip.right > c.clip.left) {
        HRGN region = CreateRectRgn(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        // The DC keeps its own copy of the region, so the handle can be deleted at once.
        SelectClipRgn(dc, region);
        DeleteObject(region);
      }
    }
    ASSERT_TRUE(SpriteBlt(fused.dc, c.x, c.y, c.width, c.height, frame.dc, c.xSrc, c.ySrc, c.maskRop,
                          c.applyRop, c.paintRop));
    // The part of the source that has pixels, blitted through a mask.
    const int w = std::min(c.width, 37 - c.xSrc), h = std::min(c.height, 23 - c.ySrc);
    // The order matters: the mask is made from the frame, the apply step prepares the destination,
    // and the paint step relies on what that left there.
    BitBlt(mask.dc, 0, 0, w, h, frame.dc, c.xSrc, c.ySrc, c.maskRop);
    BitBlt(literal.dc, c.x, c.y, w, h, mask.dc, 0, 0, c.applyRop);
    BitBlt(literal.dc, c.x, c.y, w, h, frame.dc, c.xSrc, c.ySrc, c.paintRop);
    EXPECT_EQ(under.pixels, surfaceOf(literal.bitmap).pixels);
    // Without this, two paths that both drew nothing would pass as equal.
    EXPECT_NE(std::vector<BYTE>(under.pixels.begin(), under.pixels.end()), before);  // something was drawn
  }
}

TEST(SpriteRows, EveryLevelStoresByTheKeyAsThePlainRule) {
  using namespace w16::gdi;
  std::mt19937 random(9);
  const std::vector<SimdLevel> levels = hostSimdLevels();
  for (SimdLevel level : levels)
    for (int form = 0; form < 4; ++form)
      for (std::size_t n : {std::size_t(1), std::size_t(33), std::size_t(64), std::size_t(200)}) {
        SCOPED_TRACE(testing::Message() << "level " << int(level) << ", form " << form << ", width " << n);
        // Form 0 stores nothing, 1 just the pixels equal to the key, 2 just the others, as a
        // transparent sprite does, and 3 copies the whole row.
        const bool onKey = form & 1, offKey = form & 2;
        const int rows = 3;
        // Both strides exceed the width and differ from each other: for n = 33 they are 38 and 44.
        // A mixed-up stride or a store past the width then shows in the comparison.
        const std::size_t srcStride = n + 5, dstStride = n + 11;
        std::vector<BYTE> src(srcStride * rows), dst(dstStride * rows);
        for (BYTE& b : src) b = random() % 3 == 0 ? 255 : BYTE(random());
        for (BYTE& b : dst) b = BYTE(random());
        // Starting from the destination leaves skipped pixels and the gaps at their old values.
        std::vector<BYTE> expected = dst;
        for (int y = 0; y < rows; ++y)
          for (std::size_t i = 0; i < n; ++i) {
            const BYTE s = src[std::size_t(y) * srcStride + i];
            if (s == 255 ? onKey : offKey) expected[std::size_t(y) * dstStride + i] = s;
          }
        // Widths 1, 33, 64 and 200 give the vector levels rows shorter than a vector, whole ones
        // and ones with a remainder.
        spriteRows(255, onKey, offKey, dst.data(), dstStride, src.data(), srcStride, rows, n, level);
        EXPECT_EQ(dst, expected);  // the gaps between rows included: they stay
      }
}

}  // namespace
