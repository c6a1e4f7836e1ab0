// A solid brush's PatBlt fills rows itself; it must leave exactly the pixels
// the general pattern path leaves for a brush of the same colour everywhere.
#include "gdi_fixture.h"

namespace {

class SolidFill : public GdiTest {};

TEST_F(SolidFill, EqualsTheSameColourThroughThePatternPath) {
  // A pattern of one colour: it goes through brush realisation and the
  // raster operation rows.
  MemoryDc tile = memoryDc(8, 8);
  fill(tile.bitmap, {BYTE(249)});
  HBRUSH pattern = CreatePatternBrush(tile.bitmap);
  HBRUSH solid = CreateSolidBrush(RGB(255, 0, 0));
  MemoryDc fast = memoryDc(40, 30), plain = memoryDc(40, 30);
  // Several clip pieces, one of them cut by the bitmap's edge.
  HRGN clip = CreateRectRgn(0, 0, 25, 12);
  HRGN other = CreateRectRgn(20, 16, 60, 40);
  CombineRgn(clip, clip, other, RGN_OR);
  for (HDC dc : {fast.dc, plain.dc}) SelectClipRgn(dc, clip);
  SelectObject(fast.dc, solid);
  SelectObject(plain.dc, pattern);
  // Widths across every case of the row fill, extents either way, and
  // rectangles partly and wholly outside.
  const RECT cases[] = {{1, 1, 1, 1},     {2, 3, 2, 5},    {0, 0, 3, 7},     {5, 2, 4, 4},   {3, 4, 7, 7},
                        {1, 9, 8, 2},     {10, 1, 13, 9},  {4, 5, 16, 3},    {2, 11, 17, 6}, {0, 0, 40, 30},
                        {30, 20, -9, -6}, {-5, -5, 12, 9}, {35, 25, 20, 20}, {50, 50, 4, 4}, {18, 10, 7, -7}};
  BYTE value = 0;
  for (const RECT& c : cases) {
    fill(fast.bitmap, {value, BYTE(value + 1), BYTE(value + 7)});
    fill(plain.bitmap, {value, BYTE(value + 1), BYTE(value + 7)});
    value = BYTE(value + 13);
    EXPECT_TRUE(PatBlt(fast.dc, c.left, c.top, c.right, c.bottom, PATCOPY));
    EXPECT_TRUE(PatBlt(plain.dc, c.left, c.top, c.right, c.bottom, PATCOPY));
    EXPECT_EQ(surfaceOf(fast.bitmap).pixels, surfaceOf(plain.bitmap).pixels)
        << "PatBlt(" << c.left << ", " << c.top << ", " << c.right << ", " << c.bottom << ")";
  }
  for (HDC dc : {fast.dc, plain.dc}) {
    SelectClipRgn(dc, HRGN());
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
  }
  DeleteObject(clip);
  DeleteObject(other);
  DeleteObject(solid);
  DeleteObject(pattern);
}

}  // namespace
