// StretchBlt: the zoomed canvas over its grid brush, mirroring by negative
// extents, and the stretch modes when shrinking.
#include <cstring>

#include "gdi_fixture.h"

using namespace w16::gdi;

namespace {

// The canvas's X8 grid: black last row and column, white elsewhere
// (bit 0 black, 1 white).
HBITMAP gridBitmap() {
  BYTE rows[16];
  for (int y = 0; y < 8; ++y) {
    rows[2 * y] = y == 7 ? 0x00 : 0xFE;
    rows[2 * y + 1] = 0;
  }
  return CreateBitmap(8, 8, 1, 1, rows, sizeof rows);
}

}  // namespace

TEST_F(GdiTest, MergeCopyOverTheGridBrushAtZoom8) {
  auto frame = memoryDc(3, 2);
  fill(frame.bitmap, {249, 7, 252, 10, 20, 30});
  auto back = memoryDc(24, 16);
  HBITMAP grid = gridBitmap();
  HBRUSH brush = CreatePatternBrush(grid);
  HBRUSH old = SelectObject(back.dc, brush);
  ASSERT_TRUE(StretchBlt(back.dc, 0, 0, 24, 16, frame.dc, 0, 0, 3, 2, MERGECOPY));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      bool gridLine = x % 8 == 7 || y % 8 == 7;
      BYTE framePixel = pixel(frame.bitmap, x / 8, y / 8);
      ASSERT_EQ(pixel(back.bitmap, x, y), gridLine ? 0 : framePixel) << x << "," << y;
    }
  SelectObject(back.dc, old);
  DeleteObject(brush);
  DeleteObject(grid);
}

TEST_F(GdiTest, NegativeExtentsMirrorInPlace) {
  struct Case {
    bool horizontal;
  };
  for (Case c : {Case{true}, Case{false}}) {
    auto frame = memoryDc(5, 4);
    std::vector<BYTE> values(20);
    for (int i = 0; i < 20; ++i) values[std::size_t(i)] = BYTE(i + 1);
    fill(frame.bitmap, values);
    auto undo = memoryDc(5, 4);
    BitBlt(undo.dc, 0, 0, 5, 4, frame.dc, 0, 0, SRCCOPY);
    // The area (1, 1, 3 x 2) from the undo copy onto itself: x + w - 1, -w.
    if (c.horizontal)
      StretchBlt(frame.dc, 1 + 3 - 1, 1, -3, 2, undo.dc, 1, 1, 3, 2, SRCCOPY);
    else
      StretchBlt(frame.dc, 1, 1 + 2 - 1, 3, -2, undo.dc, 1, 1, 3, 2, SRCCOPY);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) {
        bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 2;
        int sx = inside && c.horizontal ? 4 - x : x, sy = inside && !c.horizontal ? 3 - y : y;
        EXPECT_EQ(pixel(frame.bitmap, x, y), values[std::size_t(sy * 5 + sx)]) << x << "," << y;
      }
  }
  // A one-column area mirrored horizontally stays as it was.
  auto strip = memoryDc(1, 3);
  fill(strip.bitmap, {1, 2, 3});
  auto copy = memoryDc(1, 3);
  BitBlt(copy.dc, 0, 0, 1, 3, strip.dc, 0, 0, SRCCOPY);
  StretchBlt(strip.dc, 0, 0, -1, 3, copy.dc, 0, 0, 1, 3, SRCCOPY);
  EXPECT_EQ(pixel(strip.bitmap, 0, 2), 3);
}

TEST_F(GdiTest, StretchModesWhenShrinking) {
  auto src = memoryDc(4, 1);
  fill(src.bitmap, {255, 0, 255, 255});
  auto dst = memoryDc(2, 1);
  struct Case {
    int mode;
    BYTE left, right;
  };
  // Two source pixels to one: AND keeps black, OR keeps white, COLORONCOLOR drops.
  for (Case c : {Case{BLACKONWHITE, 0, 255}, Case{WHITEONBLACK, 255, 255}, Case{COLORONCOLOR, 255, 255}}) {
    EXPECT_EQ(SetStretchBltMode(dst.dc, c.mode) != 0, true);
    StretchBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(pixel(dst.bitmap, 0, 0), c.left) << c.mode;
    EXPECT_EQ(pixel(dst.bitmap, 1, 0), c.right) << c.mode;
  }
  // Enlarging repeats rows and columns.
  auto big = memoryDc(8, 2);
  SetStretchBltMode(big.dc, COLORONCOLOR);
  StretchBlt(big.dc, 0, 0, 8, 2, src.dc, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(pixel(big.bitmap, 2, 1), 0);
  EXPECT_EQ(pixel(big.bitmap, 3, 0), 0);
  EXPECT_EQ(pixel(big.bitmap, 4, 0), 255);
}

TEST_F(GdiTest, StretchDibitsEnlargesAndMirrors) {
  // StretchDIBits shares the stretching: a 2x1 DIB doubled and mirrored.
  std::vector<BYTE> info(40 + 8);
  BITMAPINFOHEADER h{40, 2, 1, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
  std::memcpy(info.data(), &h, 40);
  const BYTE table[8] = {0, 0, 255, 0, 255, 0, 0, 0};  // red, blue
  std::memcpy(info.data() + 40, table, 8);
  const BYTE bits[4] = {0, 1, 0, 0};
  auto m = memoryDc(4, 1);
  ASSERT_EQ(
      StretchDIBits(m.dc, 3, 0, -4, 1, 0, 0, 2, 1, bits, 4, reinterpret_cast<const BITMAPINFO*>(info.data()),
                    DWORD(info.size()), DIB_RGB_COLORS, SRCCOPY),
      1);
  EXPECT_EQ(pixel(m.bitmap, 0, 0), 252);
  EXPECT_EQ(pixel(m.bitmap, 1, 0), 252);
  EXPECT_EQ(pixel(m.bitmap, 3, 0), 249);
}

// Whole-factor enlargements, where rows repeat, against the pixel rule: each
// destination pixel is rop(pattern at its place, its source pixel, itself).
TEST_F(GdiTest, WholeFactorEnlargementsFollowThePixelRule) {
  struct Case {
    int kx, ky;
    DWORD rop;
    int brushX, brushY;
    RECT clip;           // device rectangle of the destination's clip, empty: none
    int border;          // destination pixels left around the picture on each side
    bool white = false;  // the white stock brush instead of the grid
  };
  const Case cases[] = {
      {8, 8, MERGECOPY, 0, 0, {}, 1},
      {8, 8, MERGECOPY, 0, 0, {}, 0},
      {2, 2, MERGECOPY, 3, 5, {}, 1},
      {2, 2, MERGECOPY, 0, 0, {}, 0},
      {4, 4, SRCCOPY, 0, 0, {}, 0},
      {3, 2, MERGECOPY, 1, 1, {5, 3, 20, 11}, 1},
      {4, 4, 0x00B8074A, 2, 0, {}, 1},  // pattern, source and destination
      {4, 4, SRCCOPY, 0, 0, {5, 3, 20, 11}, 1},
      {2, 2, MERGECOPY, 0, 0, {}, 0, true},
      {2, 2, MERGECOPY, 0, 0, {3, 0, 40, 7}, 0, true},
  };
  constexpr int SourceWidth = 37, SourceHeight = 4;
  for (const Case& c : cases) {
    auto frame = memoryDc(SourceWidth, SourceHeight);
    std::vector<BYTE> values;
    for (int i = 0; i < SourceWidth * SourceHeight; ++i) values.push_back(BYTE(i * 13 + 7));
    fill(frame.bitmap, values);
    const int w = SourceWidth * c.kx, h = SourceHeight * c.ky, b = c.border;
    const int bw = w + 2 * b, bh = h + 2 * b;
    auto back = memoryDc(bw, bh);
    std::vector<BYTE> before;
    for (int i = 0; i < bw * bh; ++i) before.push_back(BYTE(i * 7));
    fill(back.bitmap, before);
    HBITMAP grid = gridBitmap();
    HBRUSH brush = CreatePatternBrush(grid);
    HBRUSH old = SelectObject(back.dc, c.white ? handle_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) : brush);
    SetBrushOrg(back.dc, c.brushX, c.brushY);
    if (c.clip.right) IntersectClipRect(back.dc, c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
    ASSERT_TRUE(StretchBlt(back.dc, b, b, w, h, frame.dc, 0, 0, SourceWidth, SourceHeight, c.rop));
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x) {
        const BYTE was = before[std::size_t(y * bw + x)];
        const bool inside =
            x >= b && y >= b && x < b + w && y < b + h &&
            (!c.clip.right || (x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom));
        BYTE expected = was;
        if (inside) {
          const bool black = !c.white && ((x - c.brushX) % 8 == 7 || (y - c.brushY) % 8 == 7 ||
                                          (x - c.brushX) % 8 == -1 || (y - c.brushY) % 8 == -1);
          const BYTE p = black ? 0 : 255, s = pixel(frame.bitmap, (x - b) / c.kx, (y - b) / c.ky);
          const BYTE index = BYTE(c.rop >> 16);
          expected = 0;
          for (int bit = 0; bit < 8; ++bit) {
            const int pb = (p >> bit) & 1, sb = (s >> bit) & 1, db = (was >> bit) & 1;
            expected |= BYTE(((index >> (pb << 2 | sb << 1 | db)) & 1) << bit);
          }
        }
        ASSERT_EQ(pixel(back.bitmap, x, y), expected) << c.kx << "x" << c.ky << " at " << x << "," << y;
      }
    SelectObject(back.dc, old);
    DeleteObject(brush);
    DeleteObject(grid);
  }
}
