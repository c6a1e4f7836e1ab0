// The Modify menu's transforms on the whole frame and on the selected area:
// the pixels they leave, Undo, the modified mark, and the Enlarge / Reduce
// dialog's numbers, errors and Cancel.
#include <functional>

#include "tool_fixture.h"

namespace {

using Rows = std::vector<std::vector<int>>;

class TransformTest : public ToolTest {
 protected:
  // A responder set by a test may hold references to that test's locals, which are gone once its
  // body returns. It is therefore removed before the base teardown can bring up a message box.
  void TearDown() override {
    w16::setMessageBoxResponder(nullptr);
    ToolTest::TearDown();
  }

  void setRows(int left, int top, const Rows& rows) {
    for (std::size_t y = 0; y < rows.size(); ++y)
      for (std::size_t x = 0; x < rows[y].size(); ++x) setPixel(left + int(x), top + int(y), rows[y][x]);
  }
  // Reads back row by row, r[y][x], the same shape as the literals given to setRows, so the two
  // compare directly.
  Rows rows(int left, int top, int width, int height) {
    Rows r(static_cast<std::size_t>(height), std::vector<int>(static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) r[std::size_t(y)][std::size_t(x)] = pixel(left + x, top + y);
    return r;
  }
  // Both corners belong to the area: {4, 4} to {5, 7} selects 2 x 4 pixels. A failed ASSERT here
  // leaves only this helper, and the calling test goes on.
  void selectArea(POINT from, POINT to) {
    drag(ToolArea, from, to);
    ASSERT_EQ(CanvasState, AreaSelected);
    ASSERT_TRUE(checked(IDM_SELECTEDAREA));
  }
  void run(WORD id) {
    command(id);
    w16::automation::runUntilIdle();
  }
  // Must be called before the command that opens the dialog, because a modal dialog holds up the
  // caller until it ends. When the callback finds no window but the main one active, it does
  // nothing, and resize() relies on that.
  void onDialog(std::function<void(HWND)> action) {
    w16::automation::callback([action] {
      HWND dialog = GetActiveWindow();
      if (dialog && dialog != MainWindow) action(dialog);
    });
  }
  // Sends the dialog what a clicked button would send its parent: the id in wParam, the button's
  // handle and BN_CLICKED in lParam.
  static void press(HWND dialog, int id) {
    SendMessage(dialog, WM_COMMAND, WPARAM(id), MAKELPARAM(GetDlgItem(dialog, id).value, BN_CLICKED));
  }
  // Enlarge / Reduce with the dialog set up by `fill`, then OK; true when
  // the dialog closed (else it is cancelled after the refusal).
  bool resize(const std::function<void(HWND)>& fill, int button = IDOK) {
    // Two callbacks are queued. If the first one's button closes the dialog, the second finds only
    // the main window and `closed` stays true. If the entries are refused, the second still sees
    // the dialog, clears `closed` and cancels, so that the modal loop ends.
    bool closed = true;
    onDialog([=](HWND dialog) {
      fill(dialog);
      press(dialog, button);
    });
    onDialog([&](HWND dialog) {
      closed = false;
      press(dialog, IDCANCEL);
    });
    run(IDM_ENLARGE);
    return closed;
  }
};

// Nine different values, so a pixel that lands in the wrong place cannot pass for the right one.
const Rows Nine = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};

struct PixelCase {
  WORD command;
  Rows expected;
};

class WholeFrameTransform : public TransformTest, public ::testing::WithParamInterface<PixelCase> {
 protected:
  // Three by three is square, so the two rotations run without the question that a non-square area
  // raises.
  int frameWidth() const override { return 3; }
  int frameHeight() const override { return 3; }
};

TEST_P(WholeFrameTransform, MovesThePixelsAndCanBeUndone) {
  setRows(0, 0, Nine);
  run(GetParam().command);
  EXPECT_EQ(rows(0, 0, 3, 3), GetParam().expected);
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);
  undo();
  EXPECT_EQ(rows(0, 0, 3, 3), Nine);
}

// A scroll moves by one pixel and leaves the row or column at the far edge as it was, so that one
// appears twice: up turns the rows 123 / 456 / 789 into 456 / 789 / 789. A right turn makes the
// left column, read from the bottom, the new top row: 7 4 1.
INSTANTIATE_TEST_SUITE_P(Commands, WholeFrameTransform,
                         ::testing::Values(PixelCase{IDM_SCROLLUP, {{4, 5, 6}, {7, 8, 9}, {7, 8, 9}}},
                                           PixelCase{IDM_SCROLLDOWN, {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}}},
                                           PixelCase{IDM_SCROLLLEFT, {{2, 3, 3}, {5, 6, 6}, {8, 9, 9}}},
                                           PixelCase{IDM_SCROLLRIGHT, {{1, 1, 2}, {4, 4, 5}, {7, 7, 8}}},
                                           PixelCase{IDM_MIRRORH, {{3, 2, 1}, {6, 5, 4}, {9, 8, 7}}},
                                           PixelCase{IDM_MIRRORV, {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}}},
                                           PixelCase{IDM_ROTATERIGHT, {{7, 4, 1}, {8, 5, 2}, {9, 6, 3}}},
                                           PixelCase{IDM_ROTATELEFT, {{3, 6, 9}, {2, 5, 8}, {1, 4, 7}}}));

TEST_F(TransformTest, ScrollUpOfFourRowsDuplicatesTheLast) {
  selectArea({4, 4}, {5, 7});
  setRows(4, 4, {{1, 1}, {2, 2}, {3, 3}, {5, 5}});
  run(IDM_SCROLLUP);
  EXPECT_EQ(rows(4, 4, 2, 4), (Rows{{2, 2}, {3, 3}, {5, 5}, {5, 5}}));
  // Outside the area nothing moved.
  EXPECT_EQ(rows(4, 8, 2, 1), (Rows{{White, White}}));
}

TEST_F(TransformTest, WithoutTheSelectedAreaCheckTheWholeFrameMoves) {
  // Row 10 and row 9 of column 0 both lie outside the area selected next, so only a scroll of the
  // whole frame can bring the ink to row 9.
  setPixel(0, 10, Ink);
  selectArea({4, 4}, {8, 8});
  command(IDM_SELECTEDAREA);
  ASSERT_FALSE(checked(IDM_SELECTEDAREA));
  run(IDM_SCROLLUP);
  EXPECT_EQ(pixel(0, 9), Ink);
}

TEST_F(TransformTest, MirrorOfOneColumnChangesNothingButMarksTheFrame) {
  setRows(6, 2, {{1}, {2}, {3}});
  selectArea({6, 2}, {6, 4});
  const std::vector<int> before = framePixels();
  run(IDM_MIRRORH);
  EXPECT_EQ(framePixels(), before);
  // The command marks the frame as changed without comparing pixels; the mirrored column is
  // identical to the old one.
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);
}

TEST_F(TransformTest, RotatingANonSquareAreaAsksAndTurnsOnlyItsSquare) {
  // a b c d / e f g h
  const Rows area = {{1, 2, 3, 5}, {6, 7, 8, 9}};
  setRows(2, 3, area);
  selectArea({2, 3}, {5, 4});
  std::vector<std::string> asked;
  // Captured by reference, so the one responder says No to the first rotation and Yes to the
  // second.
  int answer = IDNO;
  w16::setMessageBoxResponder([&](const w16::MessageBoxRecord& box) {
    asked.push_back(box.caption + "|" + box.text);
    return answer;
  });
  run(IDM_ROTATERIGHT);
  EXPECT_EQ(asked, (std::vector<std::string>{"Information|Area is not square! Do anyway ?"}));
  EXPECT_EQ(rows(2, 3, 4, 2), area);
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);  // marked although nothing changed

  answer = IDYES;
  run(IDM_ROTATERIGHT);
  // The left 2 x 2 square, 1 2 / 6 7, turned right is 6 1 / 7 2. It ends up in the two right
  // columns, over 3 5 / 8 9, while the left columns keep their pixels.
  EXPECT_EQ(rows(2, 3, 4, 2), (Rows{{1, 2, 6, 1}, {6, 7, 7, 2}}));  // a b e a / e f f b
}

TEST_F(TransformTest, ReplaceColourChangesItsPixelsWithinTheArea) {
  fillFrame(Ink);
  selectArea({2, 2}, {4, 4});
  // The dialog's result is the new colour number, so ending it with 12 stands for choosing colour
  // 12.
  onDialog([](HWND dialog) { EndDialog(dialog, 12); });
  run(IDM_REPLACECOLOUR);
  // Both corners count: columns 2 to 4 by rows 2 to 4 make 9 pixels, and the other 1015 of the 32
  // x 32 frame keep the ink.
  EXPECT_EQ(pixelsOf(12).size(), 9u);
  EXPECT_EQ(boundsOf(12).left, 2);
  EXPECT_EQ(boundsOf(12).bottom, 4);
  EXPECT_EQ(pixelsOf(Ink).size(), std::size_t(32 * 32 - 9));

  // The colour that is already current: nothing changes, the frame is marked.
  FrameRecords[0].frameSaved = 1;
  const std::vector<int> before = framePixels();
  onDialog([](HWND dialog) { EndDialog(dialog, Ink); });
  run(IDM_REPLACECOLOUR);
  EXPECT_EQ(framePixels(), before);
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);
}

class ResizeTest : public TransformTest {
 protected:
  int frameWidth() const override { return 40; }
  int frameHeight() const override { return 30; }
  // Gives 1 to 14 and never 0. A step in x changes the value by 1 and a step in y by 3, so a copy
  // shifted by one pixel shows up: (13, 0) is 14 and (14, 0) is 1 again.
  static int patternAt(int x, int y) { return 1 + (x + 3 * y) % 14; }
  void SetUp() override {
    TransformTest::SetUp();
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) setPixel(x, y, patternAt(x, y));
  }
};

TEST_F(ResizeTest, EnlargeTwiceCenteredFillsTheFrameWithItsMiddle) {
  std::string title;
  // Nothing in the dialog is changed before OK, so this also pins its defaults: factor 2 both
  // ways, centred.
  ASSERT_TRUE(resize([&](HWND dialog) {
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    title = text;
  }));
  EXPECT_EQ(title, "Enlarge / Reduce Frame Content");
  // The enlarged copy is 80 x 60, and centring hides 20 columns and 15 rows on the near sides.
  // Pixel (0, 0) therefore comes from (10, 7) and pixel (39, 29) from (29, 22).
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(pixel(x, y), patternAt((x + 20) / 2, (y + 15) / 2)) << x << "," << y;
  // The selection is cut to the 40 x 30 frame although the copy was larger.
  EXPECT_EQ(SelectionRect.left, 0);
  EXPECT_EQ(SelectionRect.top, 0);
  EXPECT_EQ(SelectionRect.width, 40);
  EXPECT_EQ(SelectionRect.height, 30);
  EXPECT_EQ(FrameRecords[0].frameSaved, 0);
}

TEST_F(ResizeTest, ReduceXByFourAloneDrawsANarrowCopyOverTheOldPicture) {
  ASSERT_TRUE(resize([](HWND dialog) {
    CheckRadioButton(dialog, 511, 513, 513);
    press(dialog, 523);
    press(dialog, 524);  // clicking the checked Y factor clears it
  }));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      // A quarter of 40 columns is 10, centred from (40 - 10) / 2 = 15. Every fourth source column
      // is taken: x = 16 shows column 4, x = 24 column 36. The rows are not scaled.
      const int expected = x >= 15 && x < 25 ? patternAt((x - 15) * 4, y) : patternAt(x, y);
      ASSERT_EQ(pixel(x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(SelectionRect.left, 15);
  EXPECT_EQ(SelectionRect.width, 10);
  EXPECT_EQ(SelectionRect.height, 30);
}

TEST_F(ResizeTest, AbsoluteSizesOutsideTheirRangeBeepAndKeepTheDialog) {
  const std::vector<int> before = framePixels();
  struct Case {
    const char* width;
    bool accepted;
  };
  // 0 and 1025 lie just outside the accepted range, and "x" is no number. The accepted size comes
  // last because it may change the frame, which the refused cases compare with the one copy taken
  // at the start.
  for (const Case& c : {Case{"0", false}, Case{"1025", false}, Case{"x", false}, Case{"1024", true}}) {
    w16::clearMessageBoxes();
    const bool closed = resize([&](HWND dialog) {
      CheckRadioButton(dialog, 511, 513, 511);
      SetDlgItemText(dialog, 515, c.width);
      SetDlgItemText(dialog, 516, "30");
    });
    EXPECT_EQ(closed, c.accepted) << c.width;
    EXPECT_EQ(w16::beepCount(), c.accepted ? 0 : 1) << c.width;
    if (!c.accepted) {
      EXPECT_EQ(framePixels(), before) << c.width;
    }
  }
}

TEST_F(ResizeTest, CancelKeepsTheSelectionAndTheFrame) {
  selectArea({5, 6}, {14, 11});
  const std::vector<int> before = framePixels();
  FrameRecords[0].frameSaved = 1;
  std::string title, x, width;
  resize(
      [&](HWND dialog) {
        char text[64] = {};
        GetWindowText(dialog, text, sizeof text);
        title = text;
        GetDlgItemText(dialog, 501, text, sizeof text);
        x = text;
        GetDlgItemText(dialog, 504, text, sizeof text);
        width = text;
      },
      IDCANCEL);
  EXPECT_EQ(title, "Enlarge / Reduce Selected Area");
  EXPECT_EQ(x, "X:   5");
  // Columns 5 to 14 inclusive are 10 wide.
  EXPECT_EQ(width, "X:   10");
  EXPECT_EQ(SelectionRect.left, 5);
  EXPECT_EQ(SelectionRect.top, 6);
  EXPECT_EQ(SelectionRect.width, 10);
  EXPECT_EQ(SelectionRect.height, 6);
  EXPECT_EQ(framePixels(), before);
  // Set to 1 before the dialog, so a Cancel that marked the frame would show here.
  EXPECT_EQ(FrameRecords[0].frameSaved, 1);
}

TEST_F(ResizeTest, PasteButtonPlacesTheResizedCopyAtItsFullSize) {
  selectArea({0, 0}, {29, 9});
  // With the defaults left alone, the 30 x 10 area doubles to 60 x 20.
  resize([](HWND) {}, 539);
  EXPECT_EQ(DrawTool, ToolPastePlace);
  EXPECT_EQ(PasteWidth, 60);  // not limited to the frame
  EXPECT_EQ(PasteHeight, 20);
  EXPECT_EQ(SelectionRect.width, 30);  // the selection as it was
  click(0, 0);                         // grab held to the visible cells: the box at 0, 0
  // Only 40 of the 60 pasted columns fit. Each source pixel covers 2 x 2, so (39, 19) shows (19,
  // 9).
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(pixel(x, y), patternAt(x / 2, y / 2)) << x << "," << y;
}

}  // namespace

// Frames of 4 and 1 bits a pixel: the transforms move packed pixels.
class SmallDisplayTransform : public TransformTest, public ::testing::WithParamInterface<int> {
 protected:
  int colours() const override { return GetParam(); }
  // Five pixels end a row in the middle of a byte at 4 bits as well as at 1 bit a pixel.
  int frameWidth() const override { return 5; }
  int frameHeight() const override { return 5; }
  void SetUp() override {
    TransformTest::SetUp();
    // The mode is set after the base set-up and the palette built from it, before a test writes
    // pixels.
    ColourMode = GetParam();
    buildPalette();
  }
  // The remainder keeps the value below the number of colours: (4, 4) gives 56, which is 8 of 16
  // colours and 0 of 2.
  int at(int x, int y) const { return (x * 3 + y * 7 + x * y) % GetParam(); }
};

TEST_P(SmallDisplayTransform, RotationAndScrollMoveEveryPixel) {
  Rows start(5, std::vector<int>(5));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) start[std::size_t(y)][std::size_t(x)] = at(x, y);
  setRows(0, 0, start);
  // Shows that writing and reading agree before anything moves, so a later mismatch comes from the
  // transform.
  ASSERT_EQ(rows(0, 0, 5, 5), start);
  run(IDM_ROTATELEFT);
  Rows turned(5, std::vector<int>(5));
  // A left turn sends (x, y) to row 4 - x, column y: the top right corner (4, 0) becomes the top
  // left.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) turned[std::size_t(4 - x)][std::size_t(y)] = at(x, y);
  EXPECT_EQ(rows(0, 0, 5, 5), turned);
  run(IDM_ROTATERIGHT);
  run(IDM_SCROLLRIGHT);
  // The right turn has undone the left one, so the expected picture is the starting one scrolled
  // right, with column 0 kept and doubled into column 1.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(pixel(x, y), at(std::max(x - 1, 0), y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Displays, SmallDisplayTransform, ::testing::Values(16, 2));
