// Layout values for each screen, at start, maximised and restored, and the
// actual-size view following the window's width and the frame's height.
#include "editor/editor_fixture.h"

namespace {

// Only width and height are fed to the fixture; the rest are the values expected from them, first
// for the window as created, then for the maximised one.
struct Screen {
  int width, height;
  int cellSize, canvasHeight, windowHeight, frameHeightLimit;
  // maximised
  int maxCanvasWidth, maxCanvasHeight, maxViewX, maxViewWidth, maxFrameHeightLimit;
};

// GoogleTest finds this by argument type and names a failing case "800x600"; otherwise it would
// print the raw bytes.
void PrintTo(const Screen& s, std::ostream* out) { *out << s.width << "x" << s.height; }

class LayoutTest : public EditorTest, public ::testing::WithParamInterface<Screen> {
 protected:
  int screenWidth() const override { return GetParam().width; }
  int screenHeight() const override { return GetParam().height; }
};

// Only the corner is converted to client coordinates. The size comes from the window rectangle, so
// a child's borders and scroll bars count.
RECT clientPlace(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  POINT p{r.left, r.top};
  ScreenToClient(MainWindow, &p);
  return RECT{p.x, p.y, p.x + r.right - r.left, p.y + r.bottom - r.top};
}

TEST_P(LayoutTest, StartMaximiseAndRestore) {
  const Screen& s = GetParam();
  RECT window;
  GetWindowRect(MainWindow, &window);
  EXPECT_EQ(window.right - window.left, 640);
  EXPECT_EQ(window.bottom - window.top, s.windowHeight);
  EXPECT_EQ(CellSize, s.cellSize);
  EXPECT_EQ(CanvasMaxWidth, 256);
  EXPECT_EQ(CanvasMaxHeight, s.canvasHeight);
  EXPECT_EQ(MaxFrameHeight, s.frameHeightLimit);
  EXPECT_EQ(ActualViewX, 352);
  EXPECT_EQ(ActualViewWidth, 280);
  EXPECT_EQ(clientPlace(StatusLine).top, s.canvasHeight + 78);
  // The status line depends on the cell size too: 26 pixels high with cells of 16, 22 with cells
  // of 12.
  EXPECT_EQ(clientPlace(StatusLine).bottom - clientPlace(StatusLine).top, s.cellSize + 10);

  ShowWindow(MainWindow, SW_SHOWMAXIMIZED);
  // Nothing pumps messages in between, so the new layout has to be complete when ShowWindow
  // returns.
  EXPECT_EQ(SizeState, SIZE_MAXIMIZED);
  EXPECT_EQ(CanvasMaxWidth, s.maxCanvasWidth);
  EXPECT_EQ(CanvasMaxHeight, s.maxCanvasHeight);
  EXPECT_EQ(ActualViewX, s.maxViewX);
  EXPECT_EQ(ActualViewWidth, s.maxViewWidth);
  EXPECT_EQ(MaxFrameHeight, s.maxFrameHeightLimit);
  const RECT status = clientPlace(StatusLine);
  EXPECT_EQ(status.left, 80);
  EXPECT_EQ(status.top, s.maxCanvasHeight + 78);
  EXPECT_EQ(status.right - status.left, s.maxCanvasWidth);
  // The canvas's bars are made again at the new sizes, hidden.
  EXPECT_EQ(clientPlace(CanvasHScroll).right - clientPlace(CanvasHScroll).left, s.maxCanvasWidth);
  EXPECT_EQ(clientPlace(CanvasVScroll).bottom - clientPlace(CanvasVScroll).top, s.maxCanvasHeight);
  EXPECT_FALSE(IsWindowVisible(CanvasHScroll));
  BITMAP back{};
  GetObject(BackBuffer, sizeof back, &back);
  // The back buffer must grow with the canvas limits, or a larger canvas would have no room in it.
  EXPECT_EQ(back.bmWidth, s.maxCanvasWidth);
  EXPECT_EQ(back.bmHeight, s.maxCanvasHeight);

  ShowWindow(MainWindow, SW_RESTORE);
  EXPECT_EQ(SizeState, SIZE_RESTORED);
  EXPECT_EQ(CanvasMaxWidth, 256);
  EXPECT_EQ(CanvasMaxHeight, s.canvasHeight);
  EXPECT_EQ(ActualViewX, 352);
  EXPECT_EQ(ActualViewWidth, 280);
  // On 1280 x 1024 the limit starts at 340, rises to 580 when maximised and is still 580 here,
  // while the canvas limits return to their starting values.
  EXPECT_EQ(MaxFrameHeight, s.maxFrameHeightLimit);  // a restore keeps it
  EXPECT_EQ(clientPlace(StatusLine).top, s.canvasHeight + 78);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Values(Screen{640, 480, 16, 280, 440, 340, 256, 328, 352, 280, 340},
                                           Screen{640, 350, 12, 200, 340, 216, 256, 216, 352, 280, 216},
                                           Screen{800, 600, 16, 280, 440, 440, 320, 416, 416, 376, 440},
                                           Screen{1024, 768, 16, 280, 440, 580, 416, 560, 528, 480, 580},
                                           Screen{1280, 1024, 16, 280, 440, 340, 416, 560, 528, 480, 580}));

class ViewLayoutTest : public EditorTest {};

TEST_F(ViewLayoutTest, RestoredWidthFollowsTheClientInSixteensUpTo544) {
  // The client width for each outer width.
  RECT outer;
  GetWindowRect(MainWindow, &outer);
  RECT client;
  GetClientRect(MainWindow, &client);
  // The borders' share of the width, added below because SetWindowPos takes outer sizes and the
  // cases give client widths.
  const int frame = (outer.right - outer.left) - client.right;
  // The order matters, since each step starts from the width the last one left. 300 rounds down to
  // 18 x 16 = 288. 287 would give 272, which is too little, so the 288 stays. 319 gives 304.
  struct Case {
    int clientWidth, viewWidth;
  } cases[] = {
      {352 + 700, 544},  // at most 544
      {352 + 300, 288},  // rounded down to 16s
      {352 + 287, 288},  // 272 or less: unchanged
      {352 + 319, 304},
  };
  for (const Case& c : cases) {
    SetWindowPos(MainWindow, nullptr, 0, 0, c.clientWidth + frame, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(ActualViewWidth, c.viewWidth) << c.clientWidth;
    EXPECT_EQ(clientPlace(ActualView).right - clientPlace(ActualView).left, c.viewWidth) << c.clientWidth;
  }
  // Unlike the live resize, this falls back to 280 when the client is too narrow, whatever the
  // width was before.
  EXPECT_EQ(restoredViewWidth(300), 280);
  EXPECT_EQ(restoredViewWidth(352 + 700), 544);
  EXPECT_EQ(restoredViewWidth(352 + 100), 280);
}

TEST_F(ViewLayoutTest, TallFramesMoveTheActualSizeViewUp) {
  // The view's height is the frame's plus a scroll bar and 32, so the expected values follow the
  // system's bar height.
  const int bar = GetSystemMetrics(SM_CYHSCROLL);
  struct Case {
    int frameHeight, top, height;
  } cases[] = {
      {200, 72, 200 + bar + 32},
      {260, 72, 260 + bar + 32},
      {300, 48, 300 + bar + 32},
      {700, 48, 580 + bar + 32},  // no taller than the frame height limit
  };
  for (const Case& c : cases) {
    FrameHeight = c.frameHeight;
    // Setting FrameHeight alone moves nothing; the views are placed again by this call.
    relayoutViews();
    const RECT r = clientPlace(ActualView);
    EXPECT_EQ(r.left, ActualViewX) << c.frameHeight;
    EXPECT_EQ(r.top, c.top) << c.frameHeight;
    EXPECT_EQ(r.bottom - r.top, c.height) << c.frameHeight;
  }
  // The height is shared state, so it goes back to 0, as without a frame.
  FrameHeight = 0;
}

TEST_F(ViewLayoutTest, MinimisingAndComingBackChangesNothing) {
  ShowWindow(MainWindow, SW_SHOWMAXIMIZED);
  ShowWindow(MainWindow, SW_SHOWMINIMIZED);
  // Minimising is not recorded as a size state, so the layout still counts as maximised and coming
  // back finds the same canvas limits.
  EXPECT_EQ(SizeState, SIZE_MAXIMIZED);
  EXPECT_EQ(CanvasMaxHeight, 560);
  ShowWindow(MainWindow, SW_SHOWMAXIMIZED);
  EXPECT_EQ(CanvasMaxHeight, 560);
}

}  // namespace
