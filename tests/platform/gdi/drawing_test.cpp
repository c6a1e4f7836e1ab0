// The pixels of lines, rectangles, ellipses, polygons and flood fills, as
// the paint editor's tools rely on them.
#include "gdi_fixture.h"

using namespace w16::gdi;

namespace {

constexpr BYTE Red = 249, Blue = 252, White = 255, Black = 0;

class Drawing : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    canvas = memoryDc(12, 9);
    fill(canvas.bitmap, {White});
    pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    brush = CreateSolidBrush(RGB(0, 0, 255));
    oldPen = SelectObject(canvas.dc, pen);
    oldBrush = SelectObject(canvas.dc, brush);
  }
  void TearDown() override {
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    GdiTest::TearDown();
  }
  // '#' pen, 'o' brush, '.' untouched.
  std::vector<std::string> figure() {
    auto& s = surfaceOf(canvas.bitmap);
    std::vector<std::string> rows;
    for (int y = 0; y < s.height; ++y) {
      std::string row;
      for (int x = 0; x < s.width; ++x) {
        BYTE v = s.row(y)[x];
        row += v == Red ? '#' : v == Blue ? 'o' : v == White ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
  MemoryDc canvas;
  HPEN pen, oldPen;
  HBRUSH brush, oldBrush;
};

TEST_F(Drawing, LineToLeavesTheLastPointOut) {
  MoveTo(canvas.dc, 2, 2);
  EXPECT_TRUE(LineTo(canvas.dc, 5, 3));
  EXPECT_EQ(GetCurrentPosition(canvas.dc), DWORD(MAKELONG(5, 3)));
  EXPECT_EQ(pixel(canvas.bitmap, 2, 2), Red);
  EXPECT_EQ(pixel(canvas.bitmap, 5, 3), White);
  // The line tool sets the end pixel itself: both ends then show.
  SetPixel(canvas.dc, 5, 3, RGB(255, 0, 0));
  EXPECT_EQ(figure()[2].substr(0, 7), "..##...");
  EXPECT_EQ(figure()[3].substr(0, 7), "....##.");
  EXPECT_EQ(MoveTo(canvas.dc, 0, 0), DWORD(MAKELONG(5, 3)));
}

TEST_F(Drawing, LineDdaVisitsEveryPointButTheLast) {
  static std::vector<POINT> seen;
  seen.clear();
  LineDDA(
      0, 0, 3, -2,
      [](int x, int y, LPARAM data) {
        seen.push_back(POINT{x + data, y});
      },
      10);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].x, 10);
  EXPECT_EQ(seen[0].y, 0);
  EXPECT_EQ(seen[2].x, 12);
  EXPECT_EQ(seen[2].y, -2 + 1);
  seen.clear();
  LineDDA(
      4, 4, 4, 4,
      [](int x, int y, LPARAM) {
        seen.push_back(POINT{x, y});
      },
      0);
  EXPECT_TRUE(seen.empty());
}

TEST_F(Drawing, RectangleDraggedEitherWayGivesTheSamePixels) {
  // The rectangle tool: PatBlt from the start with extents end - start, then
  // four lines through both corners.
  auto draw = [&](POINT a, POINT b) {
    fill(canvas.bitmap, {White});
    PatBlt(canvas.dc, a.x, a.y, b.x - a.x, b.y - a.y, PATCOPY);
    MoveTo(canvas.dc, a.x, a.y);
    LineTo(canvas.dc, b.x, a.y);
    LineTo(canvas.dc, b.x, b.y);
    LineTo(canvas.dc, a.x, b.y);
    LineTo(canvas.dc, a.x, a.y);
    return figure();
  };
  const std::vector<std::string> expected = {"............", "..#####.....", "..#ooo#.....",
                                             "..#ooo#.....", "..#ooo#.....", "..#####.....",
                                             "............", "............", "............"};
  EXPECT_EQ(draw(POINT{6, 5}, POINT{2, 1}), expected);
  EXPECT_EQ(draw(POINT{2, 1}, POINT{6, 5}), expected);
  EXPECT_EQ(draw(POINT{6, 1}, POINT{2, 5}), expected);
}

TEST_F(Drawing, RectangleCallOutlinesAndFillsItsBox) {
  Rectangle(canvas.dc, 1, 1, 6, 5);
  EXPECT_EQ(figure()[1], ".#####......");
  EXPECT_EQ(figure()[2], ".#ooo#......");
  EXPECT_EQ(figure()[4], ".#####......");
  EXPECT_EQ(figure()[5], "............");
  // Without a pen the inside stops a pixel short at the right and bottom.
  fill(canvas.bitmap, {White});
  SelectObject(canvas.dc, handle_cast<HPEN>(GetStockObject(NULL_PEN)));
  Rectangle(canvas.dc, 1, 1, 4, 4);
  EXPECT_EQ(figure()[1], ".oo.........");
  EXPECT_EQ(figure()[3], "............");
}

TEST_F(Drawing, EllipseFillsItsBoundingBoxExactly) {
  SelectObject(canvas.dc, handle_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  struct Case {
    RECT box;  // right and bottom exclusive
  };
  // The ellipse tool at (5, 4) released at (8, 6): centred on the pixel
  // (7 x 5) or on its top-left corner (6 x 4).
  for (Case c : {Case{RECT{2, 2, 9, 7}}, Case{RECT{2, 2, 8, 6}}, Case{RECT{0, 0, 12, 9}},
                 Case{RECT{3, 3, 4, 8}}, Case{RECT{1, 4, 11, 6}}, Case{RECT{5, 5, 7, 7}}}) {
    fill(canvas.bitmap, {White});
    Ellipse(canvas.dc, c.box.left, c.box.top, c.box.right, c.box.bottom);
    RECT ink = inkBounds(canvas.bitmap, Red);
    EXPECT_EQ(ink.left, c.box.left);
    EXPECT_EQ(ink.top, c.box.top);
    EXPECT_EQ(ink.right, c.box.right - 1);
    EXPECT_EQ(ink.bottom, c.box.bottom - 1);
    // Symmetric about both axes of the box.
    auto pic = figure();
    for (int y = c.box.top; y < c.box.bottom; ++y)
      for (int x = c.box.left; x < c.box.right; ++x) {
        EXPECT_EQ(pic[std::size_t(y)][std::size_t(x)],
                  pic[std::size_t(y)][std::size_t(c.box.left + c.box.right - 1 - x)]);
        EXPECT_EQ(pic[std::size_t(y)][std::size_t(x)],
                  pic[std::size_t(c.box.top + c.box.bottom - 1 - y)][std::size_t(x)]);
      }
  }
}

TEST_F(GdiTest, EllipseToolBoxesAroundThePressedPixel) {
  // Pressed at (20, 20), released at (23, 22): dx 3, dy 2; the box is
  // (20 - dx, 20 - dy) to (20 + dx + a, 20 + dy + a), a = centre on point.
  auto frame = memoryDc(40, 40);
  SelectObject(frame.dc, handle_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  struct Case {
    int a;
    RECT inclusive;
  };
  for (Case c : {Case{1, RECT{17, 18, 23, 22}}, Case{0, RECT{17, 18, 22, 21}}}) {
    fill(frame.bitmap, {255});
    Ellipse(frame.dc, 20 - 3, 20 - 2, 20 + 3 + c.a, 20 + 2 + c.a);
    RECT ink = inkBounds(frame.bitmap, 0);
    EXPECT_EQ(ink.left, c.inclusive.left) << c.a;
    EXPECT_EQ(ink.top, c.inclusive.top) << c.a;
    EXPECT_EQ(ink.right, c.inclusive.right) << c.a;
    EXPECT_EQ(ink.bottom, c.inclusive.bottom) << c.a;
  }
}

TEST_F(Drawing, FilledEllipseHasAOnePixelOutline) {
  Ellipse(canvas.dc, 1, 1, 8, 8);
  auto pic = figure();
  EXPECT_EQ(pic[4], ".#ooooo#....");
  EXPECT_EQ(pic[1].find('o'), std::string::npos);
  for (int y = 2; y < 7; ++y) EXPECT_NE(pic[std::size_t(y)].find('o'), std::string::npos) << y;
}

TEST_F(Drawing, InsideFramePenStaysWithinTheBox) {
  HPEN thick = CreatePen(PS_INSIDEFRAME, 2, RGB(255, 0, 0));
  SelectObject(canvas.dc, thick);
  Rectangle(canvas.dc, 1, 1, 8, 7);
  auto pic = figure();
  EXPECT_EQ(pic[0], "............");
  EXPECT_EQ(pic[1], ".#######....");
  EXPECT_EQ(pic[2], ".#######....");
  EXPECT_EQ(pic[3], ".##ooo##....");
  EXPECT_EQ(pic[6], ".#######....");
  EXPECT_EQ(pic[7], "............");
  fill(canvas.bitmap, {White});
  Ellipse(canvas.dc, 0, 0, 12, 9);
  RECT ink = inkBounds(canvas.bitmap, Red);
  EXPECT_EQ(ink.left, 0);
  EXPECT_EQ(ink.bottom, 8);
  EXPECT_EQ(figure()[4].substr(0, 3), "##o");
  SelectObject(canvas.dc, pen);
  DeleteObject(thick);
}

TEST_F(Drawing, InvertingPenTwiceRestores) {
  // The rubber bands: R2_NOT lines and frames drawn twice leave nothing.
  fill(canvas.bitmap, {White, Red, 7, Blue});
  const auto before = surfaceOf(canvas.bitmap).pixels;
  HPEN wide = CreatePen(PS_INSIDEFRAME, 2, RGB(0, 0, 0));
  SelectObject(canvas.dc, wide);
  SetROP2(canvas.dc, R2_NOT);
  for (int pass = 0; pass < 2; ++pass) {
    MoveTo(canvas.dc, 1, 1);
    LineTo(canvas.dc, 9, 1);
    LineTo(canvas.dc, 9, 7);
    LineTo(canvas.dc, 1, 7);
    LineTo(canvas.dc, 1, 1);
    MoveTo(canvas.dc, 0, 8);
    LineTo(canvas.dc, 11, 0);
    if (pass == 0) {
      EXPECT_NE(surfaceOf(canvas.bitmap).pixels, before);
    }
  }
  EXPECT_EQ(surfaceOf(canvas.bitmap).pixels, before);
  // An inverted pixel is the complement of its index.
  fill(canvas.bitmap, {White});
  SelectObject(canvas.dc, pen);
  MoveTo(canvas.dc, 0, 0);
  LineTo(canvas.dc, 3, 0);
  EXPECT_EQ(pixel(canvas.bitmap, 1, 0), Black);
  SelectObject(canvas.dc, pen);
  DeleteObject(wide);
}

TEST_F(Drawing, PolygonFillsAlternatelyWithItsOutline) {
  const POINT triangle[] = {{1, 1}, {9, 1}, {1, 7}};
  Polygon(canvas.dc, triangle, 3);
  auto pic = figure();
  EXPECT_EQ(pic[1], ".#########..");
  EXPECT_EQ(pic[3].substr(0, 3), ".#o");
  EXPECT_EQ(pic[7], ".#..........");
  EXPECT_EQ(pic[8], "............");
  // A self-crossing star: the alternate rule leaves the centre unfilled.
  fill(canvas.bitmap, {White});
  SelectObject(canvas.dc, handle_cast<HPEN>(GetStockObject(NULL_PEN)));
  const POINT bow[] = {{0, 0}, {10, 8}, {10, 0}, {0, 8}};
  Polygon(canvas.dc, bow, 4);
  pic = figure();
  EXPECT_EQ(pic[4][5], 'o');  // the crossing itself
  EXPECT_EQ(pic[1][5], '.');  // between the two crossing edges, above
  EXPECT_EQ(pic[4][1], 'o');
  EXPECT_EQ(pic[4][9], 'o');
  SelectObject(canvas.dc, pen);
}

TEST_F(Drawing, FloodFillTakesTheFourConnectedRegion) {
  // A red ring with a diagonal gap: 4-connected fills do not leak through it.
  const POINT ring[] = {{1, 1}, {7, 1}, {7, 6}, {1, 6}, {1, 1}};
  Polyline(canvas.dc, ring, 5);
  SetPixel(canvas.dc, 7, 6, RGB(255, 0, 0));
  SetPixel(canvas.dc, 1, 6, RGB(255, 0, 0));
  EXPECT_TRUE(ExtFloodFill(canvas.dc, 3, 3, RGB(255, 255, 255), FLOODFILLSURFACE));
  auto pic = figure();
  EXPECT_EQ(pic[0], "............");
  EXPECT_EQ(pic[3], ".#ooooo#....");
  EXPECT_EQ(pic[6], ".#######....");
  // The seed not of the colour: nothing happens and the call fails.
  EXPECT_FALSE(ExtFloodFill(canvas.dc, 0, 0, RGB(255, 0, 0), FLOODFILLSURFACE));
  // Up to a border: everything not red around the ring.
  EXPECT_TRUE(ExtFloodFill(canvas.dc, 0, 0, RGB(255, 0, 0), FLOODFILLBORDER));
  pic = figure();
  EXPECT_EQ(pic[0], "oooooooooooo");
  EXPECT_EQ(pic[3], "o#ooooo#oooo");
  // Filling a region with its own colour changes nothing.
  const auto before = surfaceOf(canvas.bitmap).pixels;
  EXPECT_TRUE(ExtFloodFill(canvas.dc, 0, 0, RGB(0, 0, 255), FLOODFILLSURFACE));
  EXPECT_EQ(surfaceOf(canvas.bitmap).pixels, before);
  EXPECT_FALSE(ExtFloodFill(canvas.dc, 20, 0, RGB(0, 0, 255), FLOODFILLSURFACE));
}

TEST_F(Drawing, FloodFillStaysInsideTheClip) {
  IntersectClipRect(canvas.dc, 0, 0, 4, 9);
  EXPECT_TRUE(ExtFloodFill(canvas.dc, 0, 0, RGB(255, 255, 255), FLOODFILLSURFACE));
  EXPECT_EQ(figure()[0], "oooo........");
}

TEST_F(Drawing, FrameInvertAndFocusRects) {
  RECT r{1, 1, 5, 4};
  FrameRect(canvas.dc, &r, brush);
  EXPECT_EQ(figure()[1], ".oooo.......");
  EXPECT_EQ(figure()[2], ".o..o.......");
  EXPECT_EQ(figure()[3], ".oooo.......");
  fill(canvas.bitmap, {White});
  InvertRect(canvas.dc, &r);
  EXPECT_EQ(pixel(canvas.bitmap, 1, 1), Black);
  EXPECT_EQ(pixel(canvas.bitmap, 5, 1), White);
  fill(canvas.bitmap, {White});
  DrawFocusRect(canvas.dc, &r);
  EXPECT_NE(surfaceOf(canvas.bitmap).pixels, w16::gdi::PixelStore(12 * 9, White));
  DrawFocusRect(canvas.dc, &r);
  EXPECT_EQ(surfaceOf(canvas.bitmap).pixels, w16::gdi::PixelStore(12 * 9, White));
}

TEST_F(Drawing, IconsDrawTheirMasks) {
  // 2x1: the left pixel transparent (AND 1, XOR 0), the right one white.
  const BYTE andBits[2] = {0x80, 0}, xorBits[2] = {0x40, 0};
  HICON icon = CreateIcon(HINSTANCE(), 2, 1, 1, 1, andBits, 2, xorBits, 2);
  ASSERT_TRUE(icon);
  fill(canvas.bitmap, {Blue});
  EXPECT_TRUE(DrawIcon(canvas.dc, 3, 2, icon));
  EXPECT_EQ(pixel(canvas.bitmap, 3, 2), Blue);
  EXPECT_EQ(pixel(canvas.bitmap, 4, 2), White);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, icon));
  // A 16-colour image shows its colours on the 256-colour display: the
  // right pixel red (VGA 9), the left one kept.
  const BYTE colourXor[2] = {0x09, 0};
  HICON colour = CreateIcon(HINSTANCE(), 2, 1, 1, 4, andBits, 2, colourXor, 2);
  fill(canvas.bitmap, {Black});
  EXPECT_TRUE(DrawIcon(canvas.dc, 0, 0, colour));
  EXPECT_EQ(pixel(canvas.bitmap, 0, 0), Black);
  EXPECT_EQ(pixel(canvas.bitmap, 1, 0), Red);
  DestroyIcon(colour);
}

}  // namespace
