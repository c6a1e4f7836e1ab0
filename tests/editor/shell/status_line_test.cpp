// The status line's three modes: its frame and labels, the frame number with
// the modified marker, and the coordinates.
#include <cstring>

#include "editor/editor_fixture.h"

namespace {

class StatusLineTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ViewsShown = 1;
    ShowWindow(StatusLine, SW_SHOWNA);
    GetClientRect(StatusLine, &client);
  }
  void TearDown() override {
    FrameRecords[0].frameSaved = 0;
    EditorTest::TearDown();
  }

  COLORREF at(int x, int y) {
    HDC dc = GetDC(StatusLine);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(StatusLine, dc);
    return c;
  }
  // Black (text) pixels in columns [from, to) of the text row.
  int inkBetween(int from, int to) {
    int ink = 0;
    for (int y = 4; y < client.bottom - 3; ++y)
      for (int x = from; x < to; ++x)
        if (at(x, y) == RGB(0, 0, 0)) ++ink;
    return ink;
  }
  int textWidth(const char* s) {
    HDC dc = GetDC(StatusLine);
    DWORD extent = GetTextExtent(dc, s, int(std::strlen(s)));
    ReleaseDC(StatusLine, dc);
    return LOWORD(extent);
  }

  RECT client{};
};

TEST_F(StatusLineTest, ModeZeroDrawsTheFrameAndGreyLabels) {
  showStatus(0, 0, 0);
  EXPECT_EQ(client.right, 256);
  EXPECT_EQ(client.bottom, 26);
  EXPECT_EQ(at(2, 2), RGB(255, 255, 255));  // the lit top and left edges
  EXPECT_EQ(at(100, 2), RGB(255, 255, 255));
  EXPECT_EQ(at(2, 12), RGB(255, 255, 255));
  EXPECT_EQ(at(client.right - 2, 1), RGB(0, 0, 0));  // the corners
  EXPECT_EQ(at(1, client.bottom - 2), RGB(0, 0, 0));
  EXPECT_EQ(at(client.right - 1, 12), RGB(0, 0, 0));  // the border
  EXPECT_EQ(at(100, client.bottom - 1), RGB(0, 0, 0));
  EXPECT_EQ(at(110, 20), RGB(128, 128, 128));  // the grey field
  int light = 0;
  for (int y = 4; y < 20; ++y)
    for (int x = 8; x < 50; ++x) light += at(x, y) == RGB(192, 192, 192);
  EXPECT_GT(light, 10);  // "Frame:"
}

TEST_F(StatusLineTest, ModeOneShowsTheMarkerOfAModifiedFrame) {
  const int marker = 56 + textWidth("  0   ");
  const int markerEnd = marker + textWidth("\xD7");
  FrameRecords[0].frameSaved = 0;
  showStatus(0, 0, 0);
  EXPECT_GT(inkBetween(56, marker), 0);  // the number
  EXPECT_GT(inkBetween(marker, markerEnd), 0);
  FrameRecords[0].frameSaved = 1;
  showStatus(1, 0, 0);
  EXPECT_EQ(inkBetween(marker, markerEnd), 0);
  // Hidden views: nothing is drawn.
  ViewsShown = 0;
  FrameRecords[0].frameSaved = 0;
  showStatus(1, 0, 0);
  EXPECT_EQ(inkBetween(marker, markerEnd), 0);
}

TEST_F(StatusLineTest, ModeTwoWritesBothCoordinatesRightAligned) {
  showStatus(0, 0, 0);
  EXPECT_EQ(inkBetween(140, 256 - 3), 0);
  showStatus(2, 7, 123);
  // "  7" leaves its first two places blank; "123" fills all three.
  EXPECT_EQ(inkBetween(140, 140 + textWidth("  ")), 0);
  EXPECT_GT(inkBetween(140 + textWidth("  "), 140 + textWidth("  7")), 0);
  EXPECT_GT(inkBetween(200, 200 + textWidth("1")), 0);
}

TEST_F(StatusLineTest, AWindowClosedOverItLeavesNoneOfItsPixels) {
  showStatus(0, 0, 0);
  RECT r;
  GetWindowRect(StatusLine, &r);
  // A black window over the status line and a little beyond, as a dialog's
  // border lies over it, then gone again.
  HWND cover =
      CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE | SS_BLACKRECT, r.left - 4, r.top - 4,
                   r.right - r.left + 8, r.bottom - r.top + 8, MainWindow, nullptr, EditorInstance, nullptr);
  ASSERT_TRUE(cover);
  UpdateWindow(cover);
  HDC screen = GetDC(nullptr);
  ASSERT_EQ(GetPixel(screen, r.left, r.top), RGB(0, 0, 0));
  ReleaseDC(nullptr, screen);
  DestroyWindow(cover);
  pump();
  for (int x : {0, 1, 50, client.right - 1}) EXPECT_EQ(at(x, 0), RGB(192, 192, 192)) << "top row, x " << x;
  for (int y : {0, 12, client.bottom - 1}) EXPECT_EQ(at(0, y), RGB(192, 192, 192)) << "left column, y " << y;
  EXPECT_EQ(at(2, 2), RGB(255, 255, 255));
  EXPECT_EQ(at(110, 20), RGB(128, 128, 128));
}

}  // namespace
