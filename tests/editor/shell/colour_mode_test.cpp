// A new colour mode on a display of more colours: the colour bar follows the
// mode's colours, and on a 16-colour display the frames of a two-colour
// sequence are monochrome bitmaps.
#include "editor/editor_fixture.h"

namespace {

class ColourModeOnDisplay : public EditorTest, public ::testing::WithParamInterface<int> {
 protected:
  int colours() const override { return GetParam(); }

  int barHeight() const {
    RECT bar;
    GetWindowRect(ColourBar, &bar);
    return bar.bottom - bar.top;
  }
  COLORREF barPixel(int x, int y) const {
    HDC dc = GetDC(ColourBar);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(ColourBar, dc);
    return c;
  }
  COLORREF mainPixel(int x, int y) const {
    HDC dc = GetDC(MainWindow);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(MainWindow, dc);
    return c;
  }
  // The bits per pixel of a bitmap made for the frame store now.
  int frameBits() const {
    HBITMAP frame = CreateCompatibleBitmap(FrameDC, 8, 8);
    BITMAP info{};
    GetObject(frame, sizeof info, &info);
    DeleteObject(frame);
    return info.bmBitsPixel * info.bmPlanes;
  }
};

TEST_P(ColourModeOnDisplay, TheColourBarAndTheFramesFollowTheMode) {
  const int displayBits = frameBits();
  FillShapes = 0;  // no fill mark over the last slot
  struct Step {
    int mode, cells;
  };
  for (Step step : {Step{2, 2}, Step{16, 16}, Step{2, 2}, Step{GetParam(), 16}}) {
    ColourMode = step.mode;
    buildPalette();
    pump();
    EXPECT_EQ(ColourBarCells, step.cells) << "mode " << step.mode;
    EXPECT_EQ(barHeight(), CellSize * step.cells + 25) << "mode " << step.mode;
    EXPECT_EQ(FillColour, step.cells - 1);
    // Rows of two slots under the colour box: black first on the left, the
    // last colour (white) last on the right.
    const int lastRow = 25 + (step.cells / 2 - 1) * 2 * CellSize + CellSize;
    EXPECT_EQ(barPixel(12, 25 + CellSize), RGB(0, 0, 0)) << "mode " << step.mode;
    EXPECT_EQ(barPixel(36, lastRow), RGB(255, 255, 255)) << "mode " << step.mode;
    // Below a two-slot bar the main window shows its grey, not old slots.
    if (step.cells == 2) {
      EXPECT_EQ(mainPixel(20, 50 + CellSize * 2 + 25 + 20), RGB(192, 192, 192));
    }
    const int expectedBits = GetParam() == 16 && step.mode == 2 ? 1 : displayBits;
    EXPECT_EQ(frameBits(), expectedBits) << "mode " << step.mode;
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, ColourModeOnDisplay, ::testing::Values(256, 16),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Colours";
                         });

}  // namespace
