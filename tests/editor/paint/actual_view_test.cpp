// The actual-size view: where the frames stand in the strip, which clicks
// choose a frame, right-click centring of the canvas, scrolling with the
// film's perforation, the green frame and edits while the frame is hidden.
#include "canvas_fixture.h"

namespace {

// Messages go straight to the view's window by SendMessage, and the queue is then run until idle,
// so both the editor's variables and the screen pixels can be checked as soon as a helper returns.
class ActualViewTest : public CanvasTest {
 protected:
  void click(int x, int y, UINT message = WM_LBUTTONDOWN, WPARAM keys = 0) {
    SendMessage(ActualView, message, keys, MAKELPARAM(WORD(x), WORD(y)));
    w16::automation::runUntilIdle();
  }
  // The thumb position goes in the low word of lParam and counts only for the thumb codes; the
  // line, page, top and bottom codes leave it 0.
  void scroll(WPARAM code, int thumb = 0) {
    SendMessage(ActualView, WM_HSCROLL, code, MAKELPARAM(WORD(thumb), 0));
    w16::automation::runUntilIdle();
  }
};

TEST_F(ActualViewTest, FramesStandSideBySideAndOnlyTheirInsidesTakeClicks) {
  openPlainFrames(3, 40, 30);
  // Frames stand 50 pixels apart, 40 of picture and 10 of gap, after a start of 20. The extent
  // ends 10 past the last frame's left edge: 120 + 10.
  EXPECT_EQ(StripX[0], 20);
  EXPECT_EQ(StripX[1], 70);
  EXPECT_EQ(StripX[2], 120);
  EXPECT_EQ(StripExtent, 130);
  struct Case {
    int x, y, frame;  // the frame current after the click (from frame 2)
  };
  // For frame 1 at x 70 to 109 and y 16 to 45, the left column and top row don't count as inside,
  // but the right column and bottom row do.
  const Case cases[] = {
      {75, 20, 1},  {65, 20, 2},                // the gap
      {70, 20, 2},                              // the picture's first column
      {109, 20, 1}, {110, 20, 2}, {75, 16, 2},  // the first row
      {75, 17, 1},  {75, 45, 1},  {75, 46, 2}, {25, 30, 0},
  };
  for (const Case& c : cases) {
    // Going back to frame 2 first makes a click that misses show up as 2, whatever the case before
    // it chose.
    stepFrame(2 - CurrentFrame);
    click(c.x, c.y);
    EXPECT_EQ(CurrentFrame, c.frame) << c.x << "," << c.y;
  }
  stepFrame(2 - CurrentFrame);
  click(75, 20, WM_LBUTTONDOWN, MK_SHIFT);
  EXPECT_EQ(CurrentFrame, 2) << "Shift+click does nothing";
}

TEST_F(ActualViewTest, TheCurrentFrameIsFramedInGreenAndAClickMovesTheFrame) {
  openFrames({Picture(30, std::string(40, 'R')), Picture(30, std::string(40, 'B'))});
  repaint(ActualView);
  EXPECT_EQ(FrameViewX, 20);
  // The row starts at x 15, so the green falls on 17 and 18, one olive pixel follows on 19 and the
  // picture starts at 20.
  EXPECT_EQ(shown(ActualView, 15, 30, 7, 1)[0], "OOGGORR")
      << "a green pen 2 wide, 3 pixels left of the picture";
  std::string column;
  for (const std::string& row : shown(ActualView, 30, 14, 1, 4)) column += row;
  EXPECT_EQ(column, "GGRR") << "the top edge 2 above the picture";
  click(75, 20);
  EXPECT_EQ(CurrentFrame, 1);
  EXPECT_EQ(FrameViewX, 70);
  EXPECT_EQ(shown(ActualView, 15, 30, 7, 1)[0], "OOOOORR");
  EXPECT_EQ(shown(ActualView, 65, 30, 7, 1)[0], "OOGGOBB");
}

TEST_F(ActualViewTest, TheRightButtonCentresTheCanvasOnTheClickedPixel) {
  struct Case {
    int x, y;  // frame pixel clicked
    int scrollX, scrollY;
  };
  // The scroll is the clicked pixel less half the visible cells, 16 across and 17 down, held
  // between 0 and the maximum: 50 gives 34 and 33, 2 and 3 would go below 0, and 98 would give 82
  // and 81.
  const Case cases[] = {{50, 50, 34, 33}, {2, 3, 0, 0}, {98, 98, 68, 65}};
  openPlainFrames(1, 100, 100);
  ASSERT_EQ(ScrollMaxX, 68);
  ASSERT_EQ(ScrollMaxY, 65);
  for (const Case& c : cases) {
    click(20 + c.x, StripTop + c.y, WM_RBUTTONDOWN);
    EXPECT_EQ(ScrollX, c.scrollX);
    EXPECT_EQ(ScrollY, c.scrollY);
    EXPECT_EQ(GetScrollPos(CanvasHScroll, SB_CTL), c.scrollX);
    EXPECT_EQ(GetScrollPos(CanvasVScroll, SB_CTL), c.scrollY);
  }
}

TEST_F(ActualViewTest, ScrollingMovesTheStripAndThePerforationWithIt) {
  openPlainFrames(8, 40, 30);
  repaint(ActualView);
  // The band is read 48 wide so that a 36 pixel piece can still be cut from it after a shift of 6.
  const std::string band = shown(ActualView, 0, 4, 48, 1)[0];
  ASSERT_NE(band.find('K'), std::string::npos) << "holes in the top band";
  ASSERT_NE(band.find('O'), std::string::npos);

  scroll(SB_BOTTOM);
  EXPECT_EQ(StripScroll, StripExtent - 10);
  EXPECT_EQ(StripScroll, StripX[7]) << "the last frame's left edge";
  EXPECT_EQ(GetScrollPos(ActualView, SB_HORZ), StripScroll);

  struct Case {
    int to;
    int shift;  // how far the pattern moved left
  };
  // The holes repeat every 12 pixels, so scrolling to 24 or 36 looks like no scroll at all, while
  // 30 leaves a remainder of 6.
  for (Case c : {Case{24, 0}, Case{36, 0}, Case{30, 6}}) {
    scroll(SB_THUMBPOSITION, c.to);
    EXPECT_EQ(StripScroll, c.to);
    EXPECT_EQ(shown(ActualView, 0, 4, 36, 1)[0], band.substr(std::size_t(c.shift), 36)) << c.to;
  }

  scroll(SB_TOP);
  EXPECT_EQ(StripScroll, 0);
  scroll(SB_LINEDOWN);
  EXPECT_EQ(StripScroll, 5);  // a line is an eighth of the frame width
  // A page is half the frame width, 5 + 20 = 25. The second page up would pass the start and stops
  // at 0.
  scroll(SB_PAGEDOWN);
  EXPECT_EQ(StripScroll, 25);
  scroll(SB_PAGEUP);
  scroll(SB_PAGEUP);
  EXPECT_EQ(StripScroll, 0);
}

class ActualViewOnTwoColoursTest : public ActualViewTest {
 protected:
  int colours() const override { return 2; }
};

TEST_F(ActualViewOnTwoColoursTest, BothBandsKeepTheirHolesThoughOliveTurnsBlack) {
  openPlainFrames(3, 40, 30, 'K');
  repaint(ActualView);
  // One row lies in the band above the pictures, the other in the band below them.
  for (int y : {4, StripTop + FrameHeight + 10}) {
    const std::string band = shown(ActualView, 0, y, 48, 1)[0];
    EXPECT_NE(band.find('K'), std::string::npos) << y;
    EXPECT_NE(band.find('W'), std::string::npos) << "holes unlike the band at " << y;
    EXPECT_EQ(band.substr(0, 36), band.substr(12, 36)) << "a hole every 12 pixels at " << y;
  }
}

TEST_F(ActualViewTest, EditsOfAFrameScrolledOutOfTheViewStayOutOfIt) {
  openPlainFrames(10, 40, 30);
  scroll(SB_THUMBPOSITION, 300);
  repaint(ActualView);
  EXPECT_EQ(FrameViewX, NotInView);
  // Taken after the repaint, so a later difference can come only from the two edits below.
  const Picture before = shown(ActualView, 0, StripTop, 200, 30);
  SelectObject(FrameDC, FrameBitmaps[0]);
  PatBlt(FrameDC, 0, 0, 40, 30, BLACKNESS);
  refreshAfterEdit(1);
  // plotPoint is given no position, so the point is set through these variables first.
  MouseCell = MousePixel = POINT{1, 1};
  HDC dc = GetDC(CanvasWindow);
  plotPoint(dc, RGB(255, 0, 0));
  ReleaseDC(CanvasWindow, dc);
  EXPECT_EQ(shown(ActualView, 0, StripTop, 200, 30), before);
}

TEST_F(ActualViewTest, AFrameWithoutABitmapLeavesItsPlaceOlive) {
  openPlainFrames(3, 40, 30, 'R');
  DeleteObject(FrameBitmaps[1]);
  FrameBitmaps[1] = nullptr;
  repaint(ActualView);
  // Columns 65 to 119 make the 55 olive letters; frame 2 starts at 120 and gives the 5 red ones.
  EXPECT_EQ(shown(ActualView, 65, 30, 60, 1)[0], std::string(55, 'O') + std::string(5, 'R'))
      << "gap, picture place and gap olive up to frame 2";
}

TEST_F(ActualViewTest, APendingSwapShowsItsCursorOverThePictures) {
  openPlainFrames(3, 40, 30);
  PendingFrameMove = SwapPending;
  struct Case {
    int y;
    bool swapCursor;
  };
  // The cursor changes at the same top and bottom edges as clicks do: row 16 is outside, row 45
  // inside.
  for (Case c : {Case{20, true}, Case{16, false}, Case{46, false}, Case{45, true}}) {
    POINT p{30, c.y};
    ClientToScreen(ActualView, &p);
    // WM_SETCURSOR carries no coordinates, so the real cursor has to stand at the tested point
    // before the message is sent.
    SetCursorPos(p.x, p.y);
    w16::automation::runUntilIdle();
    SendMessage(ActualView, WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor() == SwapCursor, c.swapCursor) << c.y;
  }
  PendingFrameMove = 0;
}

}  // namespace
