// The canvas in the real main window: its size and scroll ranges for the
// frame and zoom, the zoomed picture with and without grid, scrolling, the
// right-button erase with Undo, the colour pick, and the drag rules.
#include "canvas_fixture.h"

namespace {

// Drives the canvas through commands, the zoom button and mouse or scroll messages, and compares
// four places that must agree: the frame bitmap, the canvas window, the back buffer behind it and
// the actual-size view. Frames are opened first; canvas coordinates are then frame pixels times
// Zoom, which is 8 for zoom index 2, 4 for 1 and 2 for 0. What the window shows after a scroll or
// a dropped drag is read only after UpdateWindow, as the change just marks it for painting. The
// LineDragTest cases share one started line and differ in how the drag goes on.
TEST_F(CanvasTest, SizeAndScrollRangesFollowTheFrameAndTheZoom) {
  struct Case {
    int width, height, zoomIndex;
    int canvasWidth, canvasHeight, maxX, maxY;
  };
  // The canvas is the zoomed frame cut off at 256 x 280, and a scroll range is the frame size less
  // the visible frame pixels. 100 pixels at zoom 8 would be 800 wide, so 256 / 8 = 32 are visible
  // and the range is 68. 200 x 150 at zoom 2 shows 128 x 140, which leaves 72 and 10.
  const Case cases[] = {
      {20, 20, 2, 160, 160, 0, 0}, {100, 20, 2, 256, 160, 68, 0}, {100, 20, 1, 256, 80, 36, 0},
      {100, 20, 0, 200, 40, 0, 0}, {20, 100, 2, 160, 280, 0, 65}, {200, 150, 0, 256, 280, 72, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " zoom index " << c.zoomIndex);
    openPlainFrames(1, c.width, c.height);
    zoomTo(c.zoomIndex);
    EXPECT_EQ(CanvasWidth, c.canvasWidth);
    EXPECT_EQ(CanvasHeight, c.canvasHeight);
    EXPECT_EQ(ScrollMaxX, c.maxX);
    EXPECT_EQ(ScrollMaxY, c.maxY);
    const RECT place = placeOf(CanvasWindow);
    EXPECT_EQ(place.left, 80);
    EXPECT_EQ(place.top, 72);
    EXPECT_EQ(place.right - place.left, c.canvasWidth);
    EXPECT_EQ(place.bottom - place.top, c.canvasHeight);
    // A bar is visible just when its direction has something to scroll; a range of 0 hides it.
    EXPECT_EQ(bool(IsWindowVisible(CanvasHScroll)), c.maxX > 0);
    EXPECT_EQ(bool(IsWindowVisible(CanvasVScroll)), c.maxY > 0);
    int low = -1, high = -1;
    GetScrollRange(CanvasHScroll, SB_CTL, &low, &high);
    EXPECT_EQ(high, c.maxX);
    // The next round writes new handles over the frame store, so the old frames are cleared out
    // first.
    clearFrameStore();
  }
}

TEST_F(CanvasTest, ZoomingOutClampsTheScrollPosition) {
  openPlainFrames(1, 100, 100);
  // Both positions are valid at zoom 8, where the maxima are 68 and 65, but lie beyond the 36 and
  // 30 of zoom 4.
  ScrollX = 60;
  ScrollY = 50;
  zoomTo(1);  // 4: 64 x 70 frame pixels visible
  EXPECT_EQ(ScrollX, 36);
  EXPECT_EQ(ScrollY, 30);
  EXPECT_EQ(GetScrollPos(CanvasHScroll, SB_CTL), 36);
  zoomTo(0);  // 2: the frame fits
  EXPECT_EQ(ScrollX, 0);
  EXPECT_EQ(ScrollY, 0);
}

// One red frame pixel at (1, 1) as the canvas shows its block and the next.
TEST_F(CanvasTest, OneFramePixelBecomesABlockWithTheGridInItsLastRowAndColumn) {
  struct Case {
    int zoomIndex, grid;
    std::vector<std::string> block;  // rows from canvas (z, z), 2z wide: the pixel's block and the next
  };
  // With the grid on, a block of zoom 8 keeps 7 x 7 pixels of colour and one of zoom 4 keeps 3 x
  // 3. At zoom 2 the grid setting changes nothing: the block is 2 x 2 of plain colour either way.
  const Case cases[] = {
      {2,
       1,
       {"RRRRRRRKWWWWWWWK", "RRRRRRRKWWWWWWWK", "RRRRRRRKWWWWWWWK", "RRRRRRRKWWWWWWWK", "RRRRRRRKWWWWWWWK",
        "RRRRRRRKWWWWWWWK", "RRRRRRRKWWWWWWWK", "KKKKKKKKKKKKKKKK"}},
      {2, 0, std::vector<std::string>(8, "RRRRRRRRWWWWWWWW")},
      {1, 1, {"RRRKWWWK", "RRRKWWWK", "RRRKWWWK", "KKKKKKKK"}},
      {0, 1, {"RRWW", "RRWW"}},
      {0, 0, {"RRWW", "RRWW"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom index " << c.zoomIndex << " grid " << c.grid);
    openPlainFrames(1, 6, 6);
    setFramePixel(0, 1, 1, 'R');
    // The command toggles the grid and the setting carries over from the case before, so it is
    // sent only when the state differs.
    if (GridOn != c.grid) command(IDM_GRID);
    zoomTo(c.zoomIndex);
    repaint(CanvasWindow);
    EXPECT_EQ(shown(CanvasWindow, Zoom, Zoom, 2 * Zoom, Zoom), c.block);
    clearFrameStore();
  }
}

// A painted pixel reaches the window, the back buffer, the frame and the
// actual-size view, without a rebuild.
TEST_F(CanvasTest, PlottingAPixelPaintsItsSquareEverywhereAtOnce) {
  openPlainFrames(2, 10, 10);
  repaint(CanvasWindow);
  repaint(ActualView);
  // plotPoint is called without a mouse message here, so the position it works on is set by hand.
  MouseCell = POINT{2, 3};
  MousePixel = POINT{2, 3};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH previous = CurrentBrush;
  CurrentBrush = red;
  HDC dc = GetDC(CanvasWindow);
  plotPoint(dc, RGB(255, 0, 0));
  ReleaseDC(CanvasWindow, dc);
  // The old brush goes back before the red one is deleted, or CurrentBrush would keep a dead
  // handle.
  CurrentBrush = previous;
  DeleteObject(red);
  EXPECT_EQ(framePixel(0, 2, 3), 'R');
  // Cell (2, 3) starts at canvas (16, 24). The black eighth letter shows that the painted square
  // leaves the grid line standing.
  EXPECT_EQ(shown(CanvasWindow, 16, 24, 8, 1)[0], "RRRRRRRK");
  EXPECT_EQ(shown(ActualView, FrameViewX + 1, StripTop + 3, 3, 1)[0], "WRW");
  EXPECT_NE(RenderedX, -1) << "no rebuild";
  // A full repaint would wipe out a pixel that had been drawn in the window alone.
  repaint(CanvasWindow);
  EXPECT_EQ(shown(CanvasWindow, 16, 24, 8, 1)[0], "RRRRRRRK") << "the back buffer holds it";
}

TEST_F(CanvasTest, ScrollBarsMoveTheViewOnlyWhenThePositionChanges) {
  openPlainFrames(1, 100, 100);
  repaint(CanvasWindow);
  // At position 0 a line up changes nothing, and the canvas must not be marked for painting
  // either.
  SendMessage(MainWindow, WM_HSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(ScrollX, 0);
  EXPECT_FALSE(needsPaint(CanvasWindow));
  // Five short of the end, so the page is cut off at the maximum.
  ScrollX = ScrollMaxX - 5;
  SendMessage(MainWindow, WM_HSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(ScrollX, ScrollMaxX);
  EXPECT_EQ(GetScrollPos(CanvasHScroll, SB_CTL), ScrollMaxX);
  // Checked before UpdateWindow, which paints and so empties the update region. RenderedX catches
  // up in that paint.
  EXPECT_TRUE(needsPaint(CanvasWindow));
  UpdateWindow(CanvasWindow);
  EXPECT_EQ(RenderedX, ScrollMaxX) << "the back buffer follows the scroll position";
}

TEST_F(CanvasTest, TheRightButtonErasesOneUndoablePixelAndMarksTheFrame) {
  openPlainFrames(1, 10, 10, 'R');
  EXPECT_TRUE(greyed(IDM_UNDO));
  canvasMessage(WM_MOUSEMOVE, 0, 3 * 8 + 2, 4 * 8 + 2);
  // Client position (26, 34) lies in cell (3, 4) at zoom 8. The erase colour is white, as
  // openFrames sets TransparentColour.
  canvasMessage(WM_RBUTTONDOWN, MK_RBUTTON, 3 * 8 + 2, 4 * 8 + 2);
  EXPECT_EQ(framePixel(0, 3, 4), 'W');
  EXPECT_EQ(framePixel(0, 2, 4), 'R');
  EXPECT_EQ(shown(CanvasWindow, 24, 32, 8, 1)[0], "WWWWWWWK");
  EXPECT_EQ(FrameRecords[0].frameSaved, 0) << "Quit will ask about it";
  EXPECT_FALSE(greyed(IDM_UNDO));
  EXPECT_EQ(shown(ActualView, FrameViewX + 2, StripTop + 4, 3, 1)[0], "RWR") << "the view follows";

  command(IDM_UNDO);
  w16::automation::runUntilIdle();
  EXPECT_EQ(framePixel(0, 3, 4), 'R');
  EXPECT_EQ(shown(CanvasWindow, 24, 32, 8, 1)[0], "RRRRRRRK");
  EXPECT_EQ(shown(ActualView, FrameViewX + 2, StripTop + 4, 3, 1)[0], "RRR");
  EXPECT_TRUE(greyed(IDM_UNDO)) << "one level only";
}

TEST_F(CanvasTest, ABlackTransparentColourErasesToBlack) {
  openPlainFrames(1, 10, 10, 'R');
  // Set after the frames are opened, because openFrames puts TransparentColour back to white.
  Sequence.transparentBlack = 1;
  TransparentColour = RGB(0, 0, 0);
  canvasMessage(WM_MOUSEMOVE, 0, 9, 9);
  canvasMessage(WM_RBUTTONDOWN, MK_RBUTTON, 9, 9);
  EXPECT_EQ(framePixel(0, 1, 1), 'K');
  // Only 7 pixels are read: the eighth is the grid line, black in any case.
  EXPECT_EQ(shown(CanvasWindow, 8, 8, 7, 1)[0], "KKKKKKK");
}

TEST_F(CanvasTest, ShiftClickOnlyPicksTheColour) {
  openPlainFrames(1, 10, 10);
  setFramePixel(0, 4, 5, 'B');
  for (int tool : {ToolPoint, ToolLine, ToolFill}) {
    DrawTool = tool;
    canvasMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 4 * 8 + 1, 5 * 8 + 1);
    canvasMessage(WM_LBUTTONUP, MK_SHIFT, 4 * 8 + 1, 5 * 8 + 1);
    EXPECT_EQ(CurrentColour, int(GetNearestPaletteIndex(CurrentPalette, RGB(0, 0, 255)))) << tool;
    EXPECT_EQ(framePixel(0, 4, 5), 'B');
    EXPECT_EQ(framePixel(0, 0, 0), 'W');
    // A point drawn in the colour just picked would leave the blue pixel blue, so the pixels alone
    // prove little. The greyed Undo and the idle state show that no drawing began.
    EXPECT_TRUE(greyed(IDM_UNDO)) << "no undo copy";
    EXPECT_EQ(CanvasState, Idle);
  }
}

// A rubber line from cell (1, 1) to (6, 4) on a white frame, then what the
// mouse does next.
class LineDragTest : public CanvasTest {
 protected:
  // The press at (12, 12) falls in cell (1, 1) and the move to (52, 36) in cell (6, 4). The button
  // stays down, so a test can go on from the middle of the drag.
  void startLine() {
    openPlainFrames(1, 12, 12);
    DrawTool = ToolLine;
    canvasMessage(WM_MOUSEMOVE, 0, 12, 12);
    canvasMessage(WM_LBUTTONDOWN, MK_LBUTTON, 12, 12);
    canvasMessage(WM_MOUSEMOVE, MK_LBUTTON, 6 * 8 + 4, 4 * 8 + 4);
  }
  // Counts in the frame bitmap, not on the screen, so a rubber line that is merely shown does not
  // count.
  int drawnPixels() {
    int n = 0;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) n += framePixel(0, x, y) != 'W';
    return n;
  }
};

TEST_F(LineDragTest, AReleaseOutsideDrawsNothingAndTheRubberLineGoesWhenTheMouseComesBack) {
  startLine();
  ASSERT_EQ(CanvasState, Tracking);
  // The canvas got no button-up message. A move without MK_LBUTTON is what tells it that the drag
  // is over.
  canvasMessage(WM_MOUSEMOVE, 0, 50, 50);  // back without the button
  EXPECT_EQ(CanvasState, Idle);
  EXPECT_TRUE(needsPaint(CanvasWindow));
  UpdateWindow(CanvasWindow);
  EXPECT_EQ(drawnPixels(), 0);
  EXPECT_EQ(shown(CanvasWindow, 8, 8, 1, 1)[0], "W") << "the rubber line is gone";
}

TEST_F(LineDragTest, CtrlFreezesTheRubberLineButAReleaseStillDrawsItToItsLastEnd) {
  startLine();
  canvasMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, 9 * 8 + 4, 9 * 8 + 4);
  // Idle alone does not cancel the line: EndPoint keeps (6, 4), and the release at cell (9, 9)
  // draws to there.
  EXPECT_EQ(CanvasState, Idle);
  EXPECT_EQ(EndPoint.x, 6);
  canvasMessage(WM_LBUTTONUP, MK_CONTROL, 9 * 8 + 4, 9 * 8 + 4);
  EXPECT_GT(drawnPixels(), 0);
  EXPECT_NE(framePixel(0, 1, 1), 'W');
  EXPECT_NE(framePixel(0, 6, 4), 'W');
  EXPECT_EQ(framePixel(0, 9, 9), 'W');
}

TEST_F(LineDragTest, AReleaseWithShiftOrAfterABlockDrawsNothing) {
  startLine();
  canvasMessage(WM_LBUTTONUP, MK_SHIFT, 6 * 8 + 4, 4 * 8 + 4);
  EXPECT_EQ(drawnPixels(), 0);
  // The first release ended the drag, so a new line is started. This time no Shift is held at the
  // release, and only DragBlocked can stop the drawing.
  canvasMessage(WM_LBUTTONDOWN, MK_LBUTTON, 12, 12);
  canvasMessage(WM_MOUSEMOVE, MK_LBUTTON, 6 * 8 + 4, 4 * 8 + 4);
  DragBlocked = 1;  // a dialog closed over the canvas
  canvasMessage(WM_LBUTTONUP, 0, 6 * 8 + 4, 4 * 8 + 4);
  EXPECT_EQ(drawnPixels(), 0);
}

// Each step of a rubber figure restores the window from the back buffer
// once and draws the figure over it; the frame is not zoomed again.
TEST_F(LineDragTest, ADragStepIsOneBackBufferCopyAndTheFigure) {
  startLine();
  for (int step = 0; step < 3; ++step) {
    const w16::gdi::BlitCounts before = w16::gdi::blitCounts();
    // The end moves through cells (7, 9), (8, 9) and (9, 9). The counts are taken afresh for each
    // step, so one step's extra copy cannot hide behind another's.
    canvasMessage(WM_MOUSEMOVE, MK_LBUTTON, (7 + step) * 8 + 4, 9 * 8 + 4);
    EXPECT_EQ(w16::gdi::blitCounts().copies - before.copies, 1);
    EXPECT_EQ(w16::gdi::blitCounts().stretches - before.stretches, 0);
  }
  EXPECT_EQ(drawnPixels(), 0) << "the frame is untouched while dragging";
  EXPECT_NE(shown(CanvasWindow, 9 * 8, 9 * 8, 1, 1)[0], "W") << "the line reaches the mouse";
  // Cell (6, 4) was the end of the first line and lies off the diagonal from (1, 1) to (9, 9), so
  // it must be white again.
  EXPECT_EQ(shown(CanvasWindow, 6 * 8, 4 * 8, 1, 1)[0], "W") << "the last step's line is gone";
}

TEST_F(LineDragTest, AReleaseOnThePressedPixelDrawsNothing) {
  startLine();
  // (13, 13) is another mouse position but still cell (1, 1): the frame pixel decides, even after
  // the line had been pulled out to (6, 4).
  canvasMessage(WM_MOUSEMOVE, MK_LBUTTON, 13, 13);
  canvasMessage(WM_LBUTTONUP, 0, 13, 13);
  EXPECT_EQ(drawnPixels(), 0);
}

}  // namespace
