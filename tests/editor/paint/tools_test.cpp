// The drawing tools: the pixels each finished figure leaves in the frame,
// what the rubber figures leave alone, undo and the modified mark.
#include <cstdlib>

#include "editor/paint/tool_internal.h"
#include "tool_fixture.h"

using w16::automation::Right;

TEST_F(ToolTest, LineSetsBothEndPixelsAndOnlyTheLine) {
  drag(ToolLine, {2, 2}, {5, 3});
  EXPECT_EQ(picture(1, 1, 6, 4), (std::vector<std::string>{
                                     "......",
                                     ".##...",
                                     "...##.",
                                     "......",
                                 }));
  // The picture shows only a margin of one pixel around the line; the count over the whole frame
  // rules out stray pixels further away.
  EXPECT_EQ(pixelsOf(Ink).size(), 4u);
  EXPECT_EQ(CanvasState, Idle);
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);
}

TEST_F(ToolTest, RubberFiguresNeverTouchTheFrame) {
  const std::vector<int> before = framePixels();
  for (int tool : {ToolLine, ToolRectangle, ToolEllipse, ToolPolygon, ToolArea}) {
    DrawTool = tool;
    press(4, 4);
    moveTo(12, 9);
    moveTo(15, 14);
    EXPECT_EQ(CanvasState, Tracking) << tool;
    EXPECT_EQ(framePixels(), before) << tool;
    // Let go outside the canvas: the figure is dropped at the next move over it.
    const POINT outside = cellPoint(-3, -3);
    w16::automation::mouseUp(outside.x, outside.y);
    moveTo(6, 6);
    // A press with the polygon tool may leave vertices behind, so these are dropped and the state
    // set back by hand before the next tool takes its turn.
    dropPolygon(CanvasWindow);
    CanvasState = Idle;
  }
  EXPECT_EQ(FrameRecords[0].frameSaved, 1);
}

TEST_F(ToolTest, FinishedFigureIsUndoneToTheFrameBeforeThePress) {
  drag(ToolLine, {1, 1}, {9, 1});
  const std::vector<int> afterLine = framePixels();
  FillShapes = 1;
  drag(ToolRectangle, {3, 3}, {8, 8});
  // Without this check the test could pass with a rectangle that drew nothing, since the frame
  // would equal afterLine before the undo as well.
  ASSERT_NE(framePixels(), afterLine);
  ASSERT_TRUE(undoEnabled());
  undo();
  EXPECT_EQ(framePixels(), afterLine);
  // There is a single step of undo: the rectangle is taken back, and the line drawn before it can
  // no longer be.
  EXPECT_FALSE(undoEnabled());
}

struct RectangleCase {
  POINT from, to;
};

class RectangleDrag : public ToolTest, public ::testing::WithParamInterface<RectangleCase> {};

TEST_P(RectangleDrag, FilledRectangleHasTheSamePixelsInEveryDirection) {
  FillShapes = 1;
  drag(ToolRectangle, GetParam().from, GetParam().to);
  // Both corner pixels belong to the figure: from 6 to 10 is five pixels a side, an outline of one
  // pixel around an inside of 3 by 3.
  EXPECT_EQ(picture(5, 5, 11, 11), (std::vector<std::string>{
                                       ".......",
                                       ".#####.",
                                       ".#ooo#.",
                                       ".#ooo#.",
                                       ".#ooo#.",
                                       ".#####.",
                                       ".......",
                                   }));
}

INSTANTIATE_TEST_SUITE_P(Directions, RectangleDrag,
                         ::testing::Values(RectangleCase{{10, 10}, {6, 6}}, RectangleCase{{6, 6}, {10, 10}},
                                           RectangleCase{{10, 6}, {6, 10}}, RectangleCase{{6, 10}, {10, 6}}));

TEST_F(ToolTest, UnfilledRectangleKeepsItsInside) {
  drag(ToolRectangle, {6, 6}, {10, 10});
  EXPECT_EQ(picture(6, 6, 10, 10), (std::vector<std::string>{
                                       "#####",
                                       "#...#",
                                       "#...#",
                                       "#...#",
                                       "#####",
                                   }));
}

// With centreOnPoint 1 the pressed pixel is the middle: a release 3 right and 2 down gives 20 - 3
// to 20 + 3 by 20 - 2 to 20 + 2, a box of 7 by 5. With 0 the centre is the grid corner at the
// pixel's upper left, so the right and bottom sides end one pixel earlier and the box is 6 by 4.
struct EllipseCase {
  int centreOnPoint;
  POINT release;
  RECT bounds;  // inclusive
};

class EllipseDrag : public ToolTest, public ::testing::WithParamInterface<EllipseCase> {};

TEST_P(EllipseDrag, BoundingBoxFollowsTheCentreOption) {
  EllipseCenterOnPoint = GetParam().centreOnPoint;
  FillShapes = 1;
  drag(ToolEllipse, {20, 20}, GetParam().release);
  std::set<std::pair<int, int>> painted = pixelsOf(Ink);
  for (auto p : pixelsOf(Inside)) painted.insert(p);
  // The bounds start inside out, so the first painted pixel sets all four sides. If nothing was
  // painted they stay at 32 and -1 and the comparisons fail.
  RECT r{FrameWidth, FrameHeight, -1, -1};
  for (auto [x, y] : painted) {
    r.left = std::min(r.left, x);
    r.top = std::min(r.top, y);
    r.right = std::max(r.right, x);
    r.bottom = std::max(r.bottom, y);
  }
  const RECT want = GetParam().bounds;
  EXPECT_EQ(r.left, want.left);
  EXPECT_EQ(r.top, want.top);
  EXPECT_EQ(r.right, want.right);
  EXPECT_EQ(r.bottom, want.bottom);
  EXPECT_EQ(pixel(20, 20), Inside);  // the centre is inside
  EXPECT_EQ(CanvasState, Idle);
}

INSTANTIATE_TEST_SUITE_P(Options, EllipseDrag,
                         ::testing::Values(EllipseCase{1, {23, 22}, {17, 18, 23, 22}},
                                           EllipseCase{0, {23, 22}, {17, 18, 22, 21}},
                                           // dragged up and left: the same box
                                           EllipseCase{1, {17, 18}, {17, 18, 23, 22}}));

// The first edge is dragged (a click alone is dropped when the mouse moves
// on); every further vertex is a click.
class PolygonTool : public ToolTest {
 protected:
  // Needs at least two points, and leaves the polygon open: closing it is up to the test, by a
  // click near the first vertex, the right button or the vertex limit.
  void polygon(const std::vector<POINT>& points) {
    drag(ToolPolygon, points[0], points[1]);
    for (std::size_t i = 2; i < points.size(); ++i) click(points[i].x, points[i].y);
  }
};

TEST_F(PolygonTool, ClickNextToTheFirstVertexClosesIt) {
  polygon({{4, 4}, {12, 4}, {12, 12}, {4, 12}});
  EXPECT_EQ(PolygonVertexCount, 4);
  // The edges laid so far are only rubber figures on the canvas; the frame gets its pixels when
  // the polygon closes.
  EXPECT_EQ(framePixels(), std::vector<int>(std::size_t(FrameWidth * FrameHeight), White));
  click(5, 5);  // within one pixel of (4, 4)
  EXPECT_EQ(PolygonVertexCount, 0);
  EXPECT_EQ(pixel(8, 4), Ink);
  EXPECT_EQ(pixel(12, 8), Ink);
  EXPECT_EQ(pixel(4, 8), Ink);
  EXPECT_EQ(pixel(8, 8), White);  // not filled
  EXPECT_EQ(pixel(5, 5), White);  // the closing click is no vertex
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);
}

TEST_F(PolygonTool, RightButtonClosesAtOnceFilled) {
  FillShapes = 1;
  polygon({{4, 4}, {20, 4}, {20, 20}});
  // The right click falls on the last vertex, far from the first one, so it is the button and not
  // the position that closes the figure.
  click(20, 20, Right);
  EXPECT_EQ(PolygonVertexCount, 0);
  EXPECT_EQ(pixel(4, 4), Ink);
  EXPECT_EQ(pixel(12, 12), Ink);  // the closing edge back to the first vertex
  // The closing edge is the diagonal x = y. (16, 10) lies on the triangle's side of it, (8, 16) on
  // the other side.
  EXPECT_EQ(pixel(16, 10), Inside);
  EXPECT_EQ(pixel(8, 16), White);
}

TEST_F(PolygonTool, SixtyFourVerticesThenTheNextClickClosesWithoutItsPoint) {
  // A zigzag of 64 distinct vertices, none next to the first one.
  std::vector<POINT> points{{0, 0}};
  // Vertex i has x = i / 2 and y = 6 for odd i, 3 for even: (0, 6), (1, 3), (1, 6) and so on to
  // (31, 6). With y never below 3, no click comes within one pixel of (0, 0) and closes the
  // polygon early.
  for (int i = 1; i < 64; ++i) points.push_back(POINT{i / 2, i % 2 ? 6 : 3});
  polygon(points);
  EXPECT_EQ(PolygonVertexCount, 64);
  click(20, 25);
  EXPECT_EQ(PolygonVertexCount, 0);
  EXPECT_EQ(pixel(20, 25), White);
  EXPECT_EQ(pixel(31, 6), Ink);
  EXPECT_EQ(pixel(0, 3), Ink);  // the first edge
}

TEST_F(ToolTest, FillStopsAtOtherColoursAndDoesNotSlipThroughDiagonals) {
  // The line's pixels touch only at their corners.
  drag(ToolLine, {0, 10}, {10, 0});
  // The fill paints with the current colour, not the fill colour; setting both to Inside keeps its
  // pixels apart from the line's Ink.
  useColours(Inside, Inside);
  DrawTool = ToolFill;
  click(2, 2);
  // Rows 0 to 9 above the line hold 10, 9, ... 1 pixels, 55 together. A fill that also spread
  // diagonally would slip between the line's pixels and reach (10, 1).
  EXPECT_EQ(pixelsOf(Inside).size(), 55u);  // x + y < 10
  EXPECT_EQ(pixel(9, 0), Inside);
  EXPECT_EQ(pixel(10, 1), White);
  EXPECT_EQ(pixel(5, 5), Ink);
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);
  undo();
  EXPECT_EQ(pixelsOf(Inside).size(), 0u);
  // The undo takes back the fill alone; the 11 pixels of the line, drawn before it, remain.
  EXPECT_EQ(pixelsOf(Ink).size(), 11u);
}

TEST_F(ToolTest, FillOnItsOwnColourLeavesTheFrame) {
  useColours(White, Inside);
  const std::vector<int> before = framePixels();
  DrawTool = ToolFill;
  click(5, 5);
  EXPECT_EQ(framePixels(), before);
}

TEST_F(ToolTest, MaskFillGivesThePlatformFillsPixels) {
  // A maze of colours: stripes and blocks the region winds through.
  for (int y = 0; y < FrameHeight; ++y)
    for (int x = 0; x < FrameWidth; ++x)
      setPixel(x, y, ((x * 7 + y * 3) % 11 < 4 || (x ^ y) % 5 == 0) ? 1 : 2);
  // At (3, 4) the pattern gives (21 + 12) % 11 = 0, so the seed has index 1 and the region is made
  // of the 1 pixels joined to it by their sides.
  const int seedIndex = pixel(3, 4);
  useColours(9, Inside);
  fillThroughMasks(3, 4, seedIndex);
  const std::vector<int> masked = framePixels();
  // The same pattern is drawn again, so the platform's fill starts from the frame that the mask
  // fill started from.
  for (int y = 0; y < FrameHeight; ++y)
    for (int x = 0; x < FrameWidth; ++x)
      setPixel(x, y, ((x * 7 + y * 3) % 11 < 4 || (x ^ y) % 5 == 0) ? 1 : 2);
  SelectObject(FrameDC, FrameBitmaps[0]);
  SelectObject(FrameDC, CurrentBrush);
  ASSERT_TRUE(ExtFloodFill(FrameDC, 3, 4, PALETTEINDEX(WORD(seedIndex)), FLOODFILLSURFACE));
  EXPECT_EQ(framePixels(), masked);
  // Frame colours and the undo surface are as they were.
  EXPECT_EQ(SelectObject(UndoDC, UndoBitmap), UndoBitmap);
}

TEST_F(ToolTest, PointDragLeavesSeparateDots) {
  DrawTool = ToolPoint;
  press(2, 2);
  moveTo(5, 2);
  moveTo(8, 2);
  release(8, 2);
  // Each mouse position leaves one dot at x = 2, 5 and 8, with the pixels passed between two moves
  // left white. The release at (8, 2) adds no new pixel.
  EXPECT_EQ(picture(2, 2, 8, 2), (std::vector<std::string>{"#..#..#"}));
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);
}

class SprayTool : public ToolTest {
 protected:
  // Returns with the left button still held, so the spray can go on while a test looks at it. The
  // result holds whatever is Ink in the frame, including pixels drawn before the spray.
  std::set<std::pair<int, int>> sprayedFor(int size, DWORD milliseconds) {
    SpraySize = size;
    DrawTool = ToolSpray;
    press(16, 16);
    w16::automation::runFor(milliseconds);
    return pixelsOf(Ink);
  }
};

TEST_F(SprayTool, SmallSprayOnlyReachesTheSquareAroundTheCursor) {
  const auto dots = sprayedFor(0, 5000);
  EXPECT_GE(dots.size(), 5u);
  for (auto [x, y] : dots) EXPECT_TRUE(std::abs(x - 16) <= 1 && std::abs(y - 16) <= 1) << x << "," << y;
  // The diamond is where it sprays first: the cursor pixel and its neighbours.
  for (auto p : std::vector<std::pair<int, int>>{{16, 16}, {15, 16}, {17, 16}, {16, 15}, {16, 17}})
    EXPECT_TRUE(dots.count(p)) << p.first << "," << p.second;
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);
}

TEST_F(SprayTool, LargeSprayStaysInsideItsDiamondAndSquare) {
  for (auto [x, y] : sprayedFor(2, 3000)) {
    // The cursor pixel is a = b = 3. An offset of (3, 1) gives a = 6, b = 4, sum 10 and difference
    // 2, and is allowed; the corner (3, 3) gives the sum 12 and is not.
    const int dx = x - 16, dy = y - 16;
    // offsets a - 3, b - 3 with 2 <= a + b <= 10 and |a - b| <= 4
    const int a = dx + 3, b = dy + 3;
    const bool diamond =
        a >= 0 && b >= 0 && a < 7 && b < 7 && a + b >= 2 && a + b <= 10 && std::abs(a - b) <= 4;
    EXPECT_TRUE(diamond || (std::abs(dx) <= 1 && std::abs(dy) <= 1)) << dx << "," << dy;
  }
}

TEST_F(SprayTool, SprayStopsOnReleaseEvenOnTheLinesStartPixel) {
  // The line leaves its start at (16, 16), the very pixel where the spray is later pressed and
  // released; the release must end the spray there too.
  drag(ToolLine, {16, 16}, {20, 16});
  const auto lineDots = pixelsOf(Ink);
  sprayedFor(1, 500);
  release(16, 16);
  const auto afterRelease = pixelsOf(Ink);
  // Spray and line share the colour Ink, so the spray shows only as growth over the line's own
  // pixels.
  EXPECT_GT(afterRelease.size(), lineDots.size());
  w16::automation::runFor(2000);
  EXPECT_EQ(pixelsOf(Ink), afterRelease);
}

TEST_F(SprayTool, LeavingTheCanvasStopsTheSpray) {
  sprayedFor(1, 300);
  const POINT outside = cellPoint(-4, 5);
  w16::automation::mouseMove(outside.x, outside.y);
  w16::automation::runFor(100);
  // The dots are counted only after the mouse has left, so those sprayed before that are not held
  // against the tool.
  const auto stopped = pixelsOf(Ink);
  moveTo(16, 16);  // back over the canvas with the button still held
  w16::automation::runFor(1000);
  EXPECT_EQ(pixelsOf(Ink), stopped);
}

TEST_F(ToolTest, ShiftClickNeverStartsATool) {
  setPixel(7, 7, 12);
  for (int tool :
       {ToolPoint, ToolLine, ToolRectangle, ToolEllipse, ToolPolygon, ToolFill, ToolSpray, ToolArea}) {
    // The colour is set back to Ink in each round; otherwise the 12 picked in the round before
    // would satisfy the last check without a new pick.
    useColours(Ink, Inside);
    CurrentSlot = 4;
    const std::vector<int> before = framePixels();
    DrawTool = tool;
    w16::automation::keyDown(VK_SHIFT);
    click(7, 7);
    moveTo(12, 12);
    // The wait gives a spray started by mistake the time to leave dots.
    w16::automation::runFor(300);
    w16::automation::keyUp(VK_SHIFT);
    w16::automation::runUntilIdle();
    EXPECT_EQ(framePixels(), before) << tool;
    EXPECT_EQ(CanvasState, Idle) << tool;
    EXPECT_EQ(PolygonVertexCount, 0) << tool;
    EXPECT_FALSE(undoEnabled()) << tool;
    EXPECT_EQ(CurrentColour, 12) << tool;  // picked: slot 12 holds it
  }
}

TEST_F(ToolTest, AreaSelectionCoversBothCornersAndEnablesCutAndCopy) {
  drag(ToolArea, {9, 7}, {3, 4});
  EXPECT_EQ(CanvasState, AreaSelected);
  // The drag runs from the lower right to the upper left, yet left and top are the smaller corner.
  // Both corners count: 9 - 3 + 1 = 7 wide and 7 - 4 + 1 = 4 high.
  EXPECT_EQ(SelectionRect.left, 3);
  EXPECT_EQ(SelectionRect.top, 4);
  EXPECT_EQ(SelectionRect.width, 7);
  EXPECT_EQ(SelectionRect.height, 4);
  EXPECT_FALSE(greyed(IDM_CUT));
  EXPECT_FALSE(greyed(IDM_COPY));
  EXPECT_TRUE(checked(IDM_SELECTEDAREA));
  EXPECT_FALSE(undoEnabled());
  EXPECT_EQ(FrameRecords[0].frameSaved, 1);
}

TEST_F(ToolTest, EllipseCentreCrossShowsWhileDraggingAndGoesAtTheRelease) {
  // Zoom 8 with the grid: the cross of the pressed cell (10, 10) runs through
  // canvas x = 10 * 8 + 7 / 2 from the cell above to the cell below.
  auto canvasPixel = [](int x, int y) {
    // The colour is read from the window and not from the frame, because the cross is drawn on the
    // canvas only.
    HDC dc = GetDC(CanvasWindow);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(CanvasWindow, dc);
    return c;
  };
  // This gives x = 83 and y = 74, a point in the cell above the pressed one, which spans y 72 to
  // 79.
  const int crossX = 10 * 8 + 3, aboveY = 9 * 8 + 2;
  ASSERT_EQ(canvasPixel(crossX, aboveY), RGB(255, 255, 255));
  DrawTool = ToolEllipse;
  press(10, 10);
  moveTo(14, 13);
  EXPECT_EQ(canvasPixel(crossX, aboveY), RGB(0, 0, 0));  // inverted white
  release(14, 13);
  EXPECT_EQ(canvasPixel(crossX, aboveY), RGB(255, 255, 255));
  // The ellipse's box is 6 to 14 by 7 to 13 and it is not filled, so its own outline passes (10,
  // 9) at row 7 and leaves that pixel white.
  EXPECT_EQ(pixel(10, 9), White);  // the cross never reached the frame
}

class ScrolledCanvas : public ToolTest {
 protected:
  int frameWidth() const override { return 100; }
  int frameHeight() const override { return 100; }
  COLORREF canvasPixel(int frameX, int frameY) {
    HDC dc = GetDC(CanvasWindow);
    // Two pixels in from the cell's upper left corner lies within the cell and off its edges.
    const COLORREF c = GetPixel(dc, (frameX - ScrollX) * Zoom + 2, (frameY - ScrollY) * Zoom + 2);
    ReleaseDC(CanvasWindow, dc);
    return c;
  }
};

TEST_F(ScrolledCanvas, FiguresLandOnTheFramePixelsUnderTheMouse) {
  ScrollX = 40;
  ScrollY = 30;
  // -1 matches neither of the new scroll positions, so the picture rendered before cannot pass for
  // the scrolled one.
  RenderedX = RenderedY = -1;
  InvalidateRect(CanvasWindow, nullptr, FALSE);
  w16::automation::runUntilIdle();
  DrawTool = ToolLine;
  // On the canvas this is the point ((45 - 40) * 8 + 4, (35 - 30) * 8 + 4) = (44, 44). Were the
  // scroll left out, the line would start at frame pixel (5, 5).
  press(45, 35);
  moveTo(50, 37);
  EXPECT_EQ(canvasPixel(45, 35), RGB(0, 0, 128));  // the rubber line's cells
  EXPECT_EQ(canvasPixel(50, 37), RGB(0, 0, 128));
  release(50, 37);
  EXPECT_EQ(pixel(45, 35), Ink);
  EXPECT_EQ(pixel(50, 37), Ink);
  EXPECT_EQ(pixelsOf(Ink).size(), 6u);
  FillShapes = 1;
  drag(ToolRectangle, {60, 40}, {64, 44});
  EXPECT_EQ(pixel(60, 40), Ink);
  EXPECT_EQ(pixel(62, 42), Inside);
  drag(ToolArea, {42, 33}, {47, 36});
  EXPECT_EQ(SelectionRect.left, 42);
  EXPECT_EQ(SelectionRect.top, 33);
}

TEST_F(ToolTest, FillFindsItsSeedWhenTwoEntriesShareAColour) {
  // Entry 101 edited to the colour of entry 100: the pixels keep 101.
  PALETTEENTRY e{};
  GetPaletteEntries(CurrentPalette, 100, 1, &e);
  // PC_NOCOLLAPSE gives the entry a place of its own in the system palette instead of mapping it
  // to the equal colour of entry 100. A search by colour alone could then answer 100 for a pixel
  // that holds 101.
  e.peFlags = PC_NOCOLLAPSE;
  SetPaletteEntries(CurrentPalette, 101, 1, &e);
  RealizePalette(FrameDC);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) setPixel(x, y, 101);
  useColours(Inside, Inside);
  DrawTool = ToolFill;
  click(3, 3);
  EXPECT_EQ(pixelsOf(Inside).size(), 64u);
}

TEST_F(ToolTest, OptionsMenuSetsWhatTheToolsUse) {
  command(IDM_CENTERGRID);
  EXPECT_EQ(EllipseCenterOnPoint, 0);
  EXPECT_TRUE(checked(IDM_CENTERGRID));
  EXPECT_FALSE(checked(IDM_CENTERPOINT));
  command(IDM_FILLSHAPES);
  EXPECT_EQ(FillShapes, 1);
  EXPECT_TRUE(checked(IDM_FILLSHAPES));
  drag(ToolEllipse, {20, 20}, {23, 22});
  const RECT box = boundsOf(Ink);
  EXPECT_EQ(box.right, 22);  // the box of the centre on the grid
  EXPECT_EQ(pixel(20, 20), Inside);
  for (WORD id : {IDM_SPRAYSMALL, IDM_SPRAYLARGE, IDM_SPRAYMEDIUM}) {
    command(id);
    EXPECT_EQ(SpraySize, id - IDM_SPRAYSMALL);
    // The inner loop looks at the whole group, so choosing one size must also take the check mark
    // from the size chosen before.
    for (WORD other : {IDM_SPRAYSMALL, IDM_SPRAYMEDIUM, IDM_SPRAYLARGE})
      EXPECT_EQ(checked(other), other == id) << other;
  }
  command(IDM_PASTETRANSPARENT);
  EXPECT_EQ(PasteTransparent, 1);
  EXPECT_TRUE(checked(IDM_PASTETRANSPARENT));
}

// The rubber figures on the canvas, pixel for pixel: the back buffer with a
// DotSize square at each cell LineDDA steps through and at the end cell.
struct RubberCase {
  const char* name;
  int zoomIndex;
  bool grid;
  int tool;
  POINT from, to;
};

// GoogleTest finds this function by its argument's type and shows the case's name in failure
// messages instead of the raw bytes.
void PrintTo(const RubberCase& c, std::ostream* out) { *out << c.name; }

class RubberPixels : public ToolTest, public ::testing::WithParamInterface<RubberCase> {
 protected:
  // Static because LineDDA takes a plain function as its callback, which has no object to reach
  // the context through. A test must set it, with the brush selected, before calling square or
  // edge.
  static HDC Reference;
  static void square(int x, int y, LPARAM dot) {
    PatBlt(Reference, (x - ScrollX) * Zoom, (y - ScrollY) * Zoom, int(dot), int(dot), PATCOPY);
  }
  // LineDDA leaves out the end point b. Edges that follow each other close the gap, as the next
  // one starts there; a single line needs its last square added.
  static void edge(POINT a, POINT b) { LineDDA(a.x, a.y, b.x, b.y, square, LPARAM(DotSize)); }
};
HDC RubberPixels::Reference;

TEST_P(RubberPixels, AreTheBackBufferWithOneSquarePerCell) {
  const RubberCase& c = GetParam();
  ZoomIndex = c.zoomIndex;
  buttonClick(ZoomButtonId);
  // The command toggles the grid, so it is sent only when the state differs from the wanted one.
  if (bool(GridOn) != c.grid) command(IDM_GRID);
  w16::automation::runUntilIdle();
  setPixel(3, 3, 12);  // something in the back buffer besides white
  refreshAfterEdit(1);
  w16::automation::runUntilIdle();
  DrawTool = c.tool;
  press(c.from.x, c.from.y);
  // The button stays down during the comparison, because the rubber figure is on the canvas only
  // while the drag lasts.
  moveTo(c.to.x, c.to.y);

  Reference = CreateCompatibleDC(BackBufferDC);
  HBITMAP picture = CreateCompatibleBitmap(BackBufferDC, CanvasWidth, CanvasHeight);
  HBITMAP kept = SelectObject(Reference, picture);
  BitBlt(Reference, 0, 0, CanvasWidth, CanvasHeight, BackBufferDC, 0, 0, SRCCOPY);
  HBRUSH keptBrush = SelectObject(Reference, CurrentBrush);
  if (c.tool == ToolRectangle) {
    // b and d are the two corners the mouse never touched. Going a, b, e, d and back to a, each
    // edge starts at the point the one before left out, so the outline is closed.
    const POINT a = c.from, e = c.to, b{e.x, a.y}, d{a.x, e.y};
    edge(a, b);
    edge(b, e);
    edge(e, d);
    edge(d, a);
  } else {
    edge(c.from, c.to);
    square(c.to.x, c.to.y, DotSize);
  }
  HDC window = GetDC(CanvasWindow);
  int wrong = 0;
  for (int y = 0; y < CanvasHeight; ++y)
    for (int x = 0; x < CanvasWidth; ++x) wrong += GetPixel(window, x, y) != GetPixel(Reference, x, y);
  ReleaseDC(CanvasWindow, window);
  // The old brush and bitmap go back first, since a bitmap cannot be deleted while it is selected
  // into a device context.
  SelectObject(Reference, keptBrush);
  SelectObject(Reference, kept);
  DeleteObject(picture);
  DeleteDC(Reference);
  EXPECT_EQ(wrong, 0);
  release(c.to.x, c.to.y);
}

// Index 0 is zoom 2, 1 is zoom 4 and 2 is zoom 8. The last argument makes each name part of a
// test's name, so names must be distinct and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Figures, RubberPixels,
    ::testing::Values(RubberCase{"Zoom8GridShallow", 2, true, ToolLine, {1, 2}, {28, 9}},
                      RubberCase{"Zoom8GridSteepBackwards", 2, true, ToolLine, {20, 30}, {14, 1}},
                      RubberCase{"Zoom8GridDiagonal", 2, true, ToolLine, {2, 2}, {25, 25}},
                      RubberCase{"Zoom8GridRectangle", 2, true, ToolRectangle, {25, 3}, {4, 20}},
                      RubberCase{"Zoom8NoGridShallow", 2, false, ToolLine, {30, 4}, {2, 10}},
                      RubberCase{"Zoom4GridRectangle", 1, true, ToolRectangle, {3, 3}, {29, 30}},
                      RubberCase{"Zoom4GridSteep", 1, true, ToolLine, {5, 28}, {9, 2}},
                      RubberCase{"Zoom2Rectangle", 0, true, ToolRectangle, {30, 30}, {1, 2}},
                      RubberCase{"Zoom2Line", 0, true, ToolLine, {1, 30}, {31, 20}}),
    [](const auto& info) { return std::string(info.param.name); });
