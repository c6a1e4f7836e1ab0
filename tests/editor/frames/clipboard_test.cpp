// Cut, Copy and Paste of the selected area, and placing the pasted box with
// the mouse: the pixels that land in the frame, the menu items, a clipboard
// that is empty, foreign or busy.
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "tests/editor/paint/tool_fixture.h"
#include "user/clipboard_files.h"

namespace {

class ClipboardTest : public ToolTest {
 protected:
  void SetUp() override {
    // A clipboard of this test's own: other test runs share the machine.
    char folder[] = "/tmp/velumo-clipboard-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    runtime_ = folder;
    ::setenv("VELUMO_RUNTIME_DIR", runtime_.c_str(), 1);
    ToolTest::SetUp();
    DrawTool = PreviousTool = ToolArea;
    emptyClipboard();
  }
  void TearDown() override {
    ToolTest::TearDown();
    w16::setMessageBoxResponder(nullptr);
    ::unsetenv("VELUMO_RUNTIME_DIR");
    std::filesystem::remove_all(runtime_);
  }

  void emptyClipboard() {
    ASSERT_TRUE(OpenClipboard(MainWindow));
    EmptyClipboard();
    CloseClipboard();
  }
  // A bitmap of palette indices colour(x, y) put on the clipboard.
  void putBitmap(int width, int height, const std::function<int(int, int)>& colour) {
    HBITMAP bitmap = CreateCompatibleBitmap(FrameDC, width, height);
    HDC dc = CreateCompatibleDC(FrameDC);
    SelectObject(dc, bitmap);
    SelectPalette(dc, CurrentPalette, FALSE);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) SetPixel(dc, x, y, PALETTEINDEX(WORD(colour(x, y))));
    DeleteDC(dc);
    ASSERT_TRUE(OpenClipboard(MainWindow));
    EmptyClipboard();
    ASSERT_TRUE(SetClipboardData(CF_BITMAP, bitmap));
    CloseClipboard();
  }
  void selectArea(POINT from, POINT to) {
    drag(ToolArea, from, to);
    ASSERT_EQ(CanvasState, AreaSelected);
  }
  void run(WORD id) {
    command(id);
    w16::automation::runUntilIdle();
  }
  // A menu of the main window opens.
  void openMenu() { SendMessage(MainWindow, WM_INITMENU, WPARAM(menu().value), 0); }
  static int patternAt(int x, int y) { return 1 + (x * 3 + y * 5) % 14; }

  std::string runtime_;
};

TEST_F(ClipboardTest, CopiedAreaPastedAndPressedInPlaceLandsExactlyOnItself) {
  for (int y = 4; y <= 9; ++y)
    for (int x = 3; x <= 12; ++x) setPixel(x, y, patternAt(x, y));
  const std::vector<int> original = framePixels();
  selectArea({3, 4}, {12, 9});
  EXPECT_FALSE(greyed(IDM_COPY));
  run(IDM_COPY);
  EXPECT_EQ(FrameRecords[0].frameSaved, 1);
  // Spoil the area, then pick the copy up inside the selection.
  for (int x = 3; x <= 12; ++x) setPixel(x, 6, White);
  run(IDM_PASTE);
  EXPECT_EQ(DrawTool, ToolPastePlace);
  EXPECT_EQ(PasteWidth, 10);
  EXPECT_EQ(PasteHeight, 6);
  EXPECT_TRUE(greyed(IDM_CUT));
  EXPECT_TRUE(greyed(IDM_COPY));
  click(11, 8);
  EXPECT_EQ(framePixels(), original);
  EXPECT_EQ(DrawTool, ToolArea);
  EXPECT_EQ(SelectionRect.left, 3);
  EXPECT_EQ(SelectionRect.top, 4);
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);

  // Dragged two pixels right and one down, it lands there; Undo takes it back.
  run(IDM_PASTE);
  press(5, 5);
  moveTo(7, 6);
  release(7, 6);
  for (int y = 5; y <= 10; ++y)
    for (int x = 5; x <= 14; ++x) EXPECT_EQ(pixel(x, y), patternAt(x - 2, y - 1)) << x << "," << y;
  EXPECT_EQ(SelectionRect.left, 5);
  EXPECT_EQ(SelectionRect.top, 5);
  undo();
  EXPECT_EQ(framePixels(), original);
}

class LargeFrameClipboardTest : public ClipboardTest {
 protected:
  int frameWidth() const override { return 100; }
  int frameHeight() const override { return 100; }
};

TEST_F(LargeFrameClipboardTest, BitmapLargerThanTheFramePlacesOnlyItsTopLeft) {
  putBitmap(300, 300, [](int x, int y) { return 1 + (x / 7 + y / 3) % 14; });
  run(IDM_PASTE);
  EXPECT_EQ(PasteWidth, 100);
  EXPECT_EQ(PasteHeight, 100);
  EXPECT_EQ(GrabX, 50);
  // The grab point is held within the visible cells: the box starts at 0, 0.
  click(10, 10);
  for (int y = 0; y < 100; y += 3)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(pixel(x, y), 1 + (x / 7 + y / 3) % 14) << x << "," << y;
}

struct TransparentCase {
  bool blackTransparent;
  bool pasteTransparent;
  std::vector<int> row;
};

class PasteTransparentTest : public ClipboardTest, public ::testing::WithParamInterface<TransparentCase> {};

TEST_P(PasteTransparentTest, TransparentPixelsKeepTheFrame) {
  const TransparentCase& c = GetParam();
  constexpr int Black = 0, Frame = 9;
  Sequence.transparentBlack = c.blackTransparent;
  TransparentColour = c.blackTransparent ? RGB(0, 0, 0) : RGB(255, 255, 255);
  command(IDM_PASTETRANSPARENT);
  if (!c.pasteTransparent) command(IDM_PASTETRANSPARENT);
  EXPECT_EQ(PasteTransparent, c.pasteTransparent ? 1 : 0);
  fillFrame(Frame);
  const int row[4] = {White, Ink, Black, Inside};
  putBitmap(4, 1, [&](int x, int) { return row[x]; });
  run(IDM_PASTE);
  click(2, 0);  // grab (2, 0): the box at 0, 0
  EXPECT_EQ((std::vector<int>{pixel(0, 0), pixel(1, 0), pixel(2, 0), pixel(3, 0), pixel(4, 0)}), c.row);
}

INSTANTIATE_TEST_SUITE_P(Cases, PasteTransparentTest,
                         ::testing::Values(TransparentCase{false, false, {15, 4, 0, 10, 9}},
                                           TransparentCase{false, true, {9, 4, 0, 10, 9}},
                                           TransparentCase{true, true, {15, 4, 9, 10, 9}}));

TEST_F(ClipboardTest, CutOnASavedFrameLeavesATransparentHoleAndMarksTheFrame) {
  fillFrame(Ink);
  const std::vector<int> inked = framePixels();
  selectArea({2, 2}, {5, 4});
  run(IDM_CUT);
  EXPECT_EQ(picture(1, 1, 6, 5), (std::vector<std::string>{
                                     "######",
                                     "#....#",
                                     "#....#",
                                     "#....#",
                                     "######",
                                 }));
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);
  EXPECT_EQ(CanvasState, AreaSelected);  // the selection stays
  ASSERT_TRUE(OpenClipboard(MainWindow));
  BITMAP info{};
  ASSERT_TRUE(GetObject(handle_cast<HBITMAP>(GetClipboardData(CF_BITMAP)), sizeof info, &info));
  CloseClipboard();
  EXPECT_EQ(info.bmWidth, 4);
  EXPECT_EQ(info.bmHeight, 3);
  undo();
  EXPECT_EQ(framePixels(), inked);
}

TEST_F(ClipboardTest, EmptyOrTextOnlyClipboardLeavesTheToolAndGreysPaste) {
  for (bool withText : {false, true}) {
    emptyClipboard();
    if (withText) {
      HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 6);
      std::memcpy(GlobalLock(text), "hello", 6);
      GlobalUnlock(text);
      ASSERT_TRUE(OpenClipboard(MainWindow));
      SetClipboardData(CF_TEXT, text);
      CloseClipboard();
    }
    openMenu();
    EXPECT_TRUE(greyed(IDM_PASTE)) << withText;
    run(IDM_PASTE);
    EXPECT_EQ(DrawTool, ToolArea) << withText;
  }
  putBitmap(2, 2, [](int, int) { return Ink; });
  openMenu();
  EXPECT_FALSE(greyed(IDM_PASTE));
}

TEST_F(ClipboardTest, BusyClipboardIsReportedAndChangesNothing) {
  selectArea({1, 1}, {3, 3});
  putBitmap(3, 3, [](int, int) { return Ink; });
  ASSERT_TRUE(OpenClipboard(HWND()));  // somebody else holds it open
  run(IDM_COPY);
  run(IDM_PASTE);
  ASSERT_EQ(w16::shownMessageBoxes().size(), 2u);
  EXPECT_EQ(w16::shownMessageBoxes()[0].text, "Clipboard not available");
  EXPECT_EQ(w16::shownMessageBoxes()[0].caption, "Error");
  EXPECT_EQ(DrawTool, ToolArea);
  CloseClipboard();

  // Taken between Paste and the release: nothing is placed, the tool goes back.
  const std::vector<int> before = framePixels();
  run(IDM_PASTE);
  ASSERT_EQ(DrawTool, ToolPastePlace);
  ASSERT_TRUE(OpenClipboard(HWND()));
  click(8, 8);
  CloseClipboard();
  ASSERT_EQ(w16::shownMessageBoxes().size(), 3u);
  EXPECT_EQ(w16::shownMessageBoxes()[2].caption, "ERROR");
  EXPECT_EQ(framePixels(), before);
  EXPECT_EQ(DrawTool, ToolArea);
}

TEST_F(ClipboardTest, ClickOutsideTheCanvasAbandonsThePlacementAndItsBox) {
  putBitmap(4, 4, [](int, int) { return Ink; });
  const std::vector<int> before = framePixels();
  auto corner = [] {  // where the box's top-left corner is drawn, with the mouse on (10, 10)
    HDC dc = GetDC(CanvasWindow);
    const COLORREF c = GetPixel(dc, 8 * Zoom + DotSize / 2, 8 * Zoom + DotSize / 2);
    ReleaseDC(CanvasWindow, dc);
    return c;
  };
  const COLORREF plain = corner();
  run(IDM_PASTE);
  moveTo(10, 10);
  EXPECT_NE(corner(), plain);
  const POINT outside = screenPoint(500, 300);
  w16::automation::click(outside.x, outside.y);
  w16::automation::runUntilIdle();
  EXPECT_EQ(DrawTool, ToolArea);
  EXPECT_EQ(corner(), plain);
  EXPECT_EQ(framePixels(), before);
  EXPECT_EQ(FrameRecords[0].frameSaved, 1);
}

// A true-colour picture another program put on the clipboard, pasted into a
// frame of 16 colours: each pixel the nearest of the frame's colours.
TEST_F(ClipboardTest, ForeignPictureIsPastedInTheFramesNearestColours) {
  ColourMode = 16;
  buildPalette();
  // Each nearer to a colour of the free system entries than to any of the 16.
  const BYTE bgr[4][3] = {{70, 70, 200}, {130, 60, 60}, {200, 200, 190}, {70, 200, 70}};
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 4;
  h.biHeight = 1;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biSizeImage = 12;
  w16::user::ClipboardFile file{CF_BITMAP, 4242, std::vector<BYTE>(sizeof h + 12)};
  std::memcpy(file.payload.data(), &h, sizeof h);
  std::memcpy(file.payload.data() + sizeof h, bgr, 12);
  ASSERT_TRUE(w16::user::writeClipboardFile(file));
  run(IDM_PASTE);
  ASSERT_EQ(PasteWidth, 4);
  click(2, 0);
  // red, dark blue, light grey, green: exactly those palette colours.
  const int expected[4] = {9, 4, 7, 10};
  SelectObject(FrameDC, FrameBitmaps[0]);
  for (int x = 0; x < 4; ++x) {
    PALETTEENTRY e{};
    GetPaletteEntries(CurrentPalette, UINT(expected[x]), 1, &e);
    EXPECT_EQ(GetPixel(FrameDC, x, 0), RGB(e.peRed, e.peGreen, e.peBlue)) << x;
  }
}

}  // namespace
