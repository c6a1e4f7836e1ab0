// Regions and their combinations, and the clip of DCs.
#include "gdi/region.h"

#include "gdi_fixture.h"

using namespace w16::gdi;

namespace {

// Which cells of a 6x6 grid a region covers, row by row.
std::vector<std::string> cells(HRGN region) {
  std::vector<std::string> rows;
  for (int y = 0; y < 6; ++y) {
    std::string row;
    // Right and bottom edges are outside a region, so a rectangle from 0 to 4 marks cells 0 to 3.
    for (int x = 0; x < 6; ++x) row += PtInRegion(region, x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST_F(GdiTest, CombineRgnModes) {
  struct Case {
    int mode;
    int kind;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, {"......", "......", "..##..", "..##..", "......", "......"}},
      {RGN_OR, COMPLEXREGION, {"####..", "####..", "######", "######", "..####", "..####"}},
      {RGN_XOR, COMPLEXREGION, {"####..", "####..", "##..##", "##..##", "..####", "..####"}},
      {RGN_DIFF, COMPLEXREGION, {"####..", "####..", "##....", "##....", "......", "......"}},
      {RGN_COPY, SIMPLEREGION, {"####..", "####..", "####..", "####..", "......", "......"}},
  };
  // The squares share the 2 x 2 cells from (2, 2) to (3, 3). AND keeps just these, a single
  // rectangle; OR, XOR and DIFF leave shapes that need several, hence COMPLEXREGION.
  HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(2, 2, 6, 6);
  for (const Case& c : cases) {
    // CombineRgn writes into an existing region, so an empty one is made first.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.kind) << c.mode;
    EXPECT_EQ(cells(out), c.expected) << c.mode;
    DeleteObject(out);
  }
  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(empty, a, a, RGN_DIFF), NULLREGION);
  RECT box{};
  EXPECT_EQ(GetRgnBox(a, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 4);
  EXPECT_EQ(CombineRgn(empty, a, b, 99), ERROR);
  for (HRGN r : {a, b, empty}) DeleteObject(r);
}

TEST_F(GdiTest, ClipRegionIntersectsTheVisibleRects) {
  HDC dc = createScreenDc();
  setDcOrigin(dc, POINT{100, 50});
  // Visible rectangles are in screen coordinates. With the origin at (100, 50) this one is (0, 0)
  // to (40, 40) in the DC's logical coordinates.
  setDcVisibleRects(dc, {RECT{100, 50, 140, 90}});
  HRGN clip = CreateRectRgn(20, 20, 60, 60);  // logical, partly outside the window
  EXPECT_EQ(SelectClipRgn(dc, clip), SIMPLEREGION);
  RECT box{};
  // The box comes back in logical coordinates: 20 to 60 cut by 0 to 40 leaves 20 to 40.
  GetClipBox(dc, &box);
  EXPECT_EQ(box.left, 20);
  EXPECT_EQ(box.right, 40);
  // The hole lies wholly inside the clip, so what remains around it is no longer one rectangle.
  EXPECT_EQ(ExcludeClipRect(dc, 25, 25, 30, 30), COMPLEXREGION);
  EXPECT_FALSE(PtVisible(dc, 26, 26));
  EXPECT_TRUE(PtVisible(dc, 31, 26));
  EXPECT_FALSE(PtVisible(dc, 10, 10));
  // The region stays the caller's: changing it later does not move the clip.
  SetRectRgn(clip, 0, 0, 1, 1);
  EXPECT_TRUE(PtVisible(dc, 31, 26));
  // A null region drops the clip together with its hole, and the whole visible rectangle is back.
  EXPECT_EQ(SelectClipRgn(dc, HRGN()), SIMPLEREGION);
  EXPECT_TRUE(PtVisible(dc, 0, 0));
  // With no clip set, the intersection starts from the visible area and leaves the single pixel
  // (5, 5).
  EXPECT_EQ(IntersectClipRect(dc, 5, 5, 6, 6), SIMPLEREGION);
  EXPECT_FALSE(PtVisible(dc, 0, 0));
  DeleteObject(clip);
  DeleteDC(dc);
}

TEST(Regions, FromOverlappingRectsStayDisjoint) {
  // The third rectangle lies inside the first and must add nothing to the area.
  Region r = Region::fromRects({RECT{0, 0, 4, 4}, RECT{2, 2, 6, 6}, RECT{1, 1, 3, 3}});
  int area = 0;
  for (const RECT& a : r.rects()) {
    area += (a.right - a.left) * (a.bottom - a.top);
    for (const RECT& b : r.rects())
      if (&a != &b) {
        EXPECT_TRUE(rectEmpty(intersectRects(a, b)));
      }
  }
  EXPECT_EQ(area, 16 + 16 - 4);
  // Neither the order of the input nor the redundant rectangle may affect equality.
  EXPECT_TRUE(r == Region::fromRects({RECT{2, 2, 6, 6}, RECT{0, 0, 4, 4}}));
}
