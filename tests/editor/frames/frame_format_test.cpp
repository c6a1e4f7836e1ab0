// Frame Format through its dialog: cropping and scaling to a new size, and
// the colour reduction on a 256-colour display.
#include <set>

#include "frames_fixture.h"

namespace {

// Both helpers build on the base fixture: makeHalves gives pictures whose regions show where each
// pixel went, and format sends a new size and colour mode through the real dialog.
class FrameFormatTest : public FramesTest {
 protected:
  // Runs Frame Format with the dialog answered; false when it stayed open.
  bool format(const char* width, const char* height, int colours, bool adapt) {
    bool stayed = false;
    onDialog([=](HWND dialog) {
      SetDlgItemText(dialog, 605, width);
      SetDlgItemText(dialog, 606, height);
      CheckRadioButton(dialog, 222, 224, colours == 2 ? 222 : colours == 16 ? 223 : 224);
      CheckDlgButton(dialog, 609, adapt);
      press(dialog, IDOK);
    });
    // Runs only if the dialog is still open after OK, which means the input was refused. Cancel
    // then closes it, so that the command can return.
    onDialog([&](HWND dialog) {
      stayed = true;
      press(dialog, IDCANCEL);
    });
    command(IDM_FRAMEFORMAT);
    // The second action holds a reference to the local stayed, so it has to be used up before this
    // function returns, even when the dialog closed at once.
    w16::automation::runUntilIdle();
    return !stayed;
  }

  // A 100 x 100 frame: left half red, right half blue, bottom row green.
  void makeHalves() {
    makeFrames({Red, Red}, 100, 100);
    for (int i = 0; i < 2; ++i) {
      paint(i, Blue, 50, 0, 50, 100);
      // Painted after the blue half, so the green row runs across the full width.
      paint(i, Green, 0, 99, 100, 1);
    }
    markAllSaved();
  }
};

TEST_F(FrameFormatTest, TheDialogShowsTheSizeAndColourMode) {
  makeFrames({Red}, 100, 60);
  std::string x, y, width;
  // Both start at the opposite of the expected value, so the test fails if the dialog never opens.
  bool manyChecked = false, adapt = true;
  onDialog([&](HWND dialog) {
    x = itemText(dialog, 601);
    y = itemText(dialog, 602);
    width = itemText(dialog, 605);
    manyChecked = IsDlgButtonChecked(dialog, 224);
    adapt = IsDlgButtonChecked(dialog, 609);
    press(dialog, IDCANCEL);
  });
  command(IDM_FRAMEFORMAT);
  EXPECT_EQ(x, "X:   100");
  EXPECT_EQ(y, "Y:   60");
  EXPECT_EQ(width, "100");
  EXPECT_TRUE(manyChecked);
  EXPECT_FALSE(adapt);
}

TEST_F(FrameFormatTest, WithoutAdaptingThePicturesAreCroppedAndTheNewStripIsTransparent) {
  makeHalves();
  // Fills the undo copy, so that the greyed Undo after the change is a result of the new format.
  saveUndo(0);
  ASSERT_FALSE(greyed(IDM_UNDO));
  ASSERT_TRUE(format("120", "80", 256, false));
  EXPECT_TRUE(greyed(IDM_UNDO)) << "the undo copy has the old size";
  EXPECT_EQ(FrameWidth, 120);
  EXPECT_EQ(FrameHeight, 80);
  // From 100 x 100 to 120 x 80, columns 100 to 119 are new and white, and rows 80 to 99 are lost,
  // including the green row 99.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(pixel(i, 0, 79), Red) << "the top 80 rows stay, the green row is gone";
    EXPECT_EQ(pixel(i, 99, 0), Blue);
    EXPECT_EQ(pixel(i, 100, 0), White);
    EXPECT_EQ(pixel(i, 119, 79), White);
    EXPECT_FALSE(saved(i));
  }
  // The undo bitmap is made again at the new size, even though it holds nothing to undo.
  BITMAP undo{};
  GetObject(UndoBitmap, sizeof undo, &undo);
  EXPECT_EQ(undo.bmWidth, 120);
  EXPECT_EQ(undo.bmHeight, 80);
}

TEST_F(FrameFormatTest, AdaptingStretchesThePictures) {
  makeHalves();
  ASSERT_TRUE(format("120", "80", 256, true));
  // Columns grow by 120/100, so the border at 50 moves to 60. Rows shrink by 80/100, so green row
  // 99 lands on row 79 and row 78 is still red.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(pixel(i, 59, 0), Red);
    EXPECT_EQ(pixel(i, 60, 0), Blue) << "the halves meet in the middle";
    EXPECT_EQ(pixel(i, 119, 0), Blue);
    EXPECT_EQ(pixel(i, 0, 78), Red);
  }
}

TEST_F(FrameFormatTest, BadSizesBeepAndChangeNothing) {
  makeHalves();
  for (const char* width : {"7", "1025", "x", ""}) {
    EXPECT_FALSE(format(width, "80", 256, false)) << width;
  }
  EXPECT_FALSE(format("100", "581", 256, false));
  // Four bad widths and one bad height give one beep each.
  EXPECT_EQ(w16::beepCount(), 5);
  EXPECT_EQ(FrameWidth, 100);
  EXPECT_TRUE(saved(0));
}

TEST_F(FrameFormatTest, TheSameFormatChangesNothing) {
  makeHalves();
  const HBITMAP first = FrameBitmaps[0];
  // Adapt is checked, but with size and colours unchanged there is nothing to stretch: the bitmap
  // handle and the saved mark stay.
  ASSERT_TRUE(format("100", "100", 256, true));
  EXPECT_EQ(FrameBitmaps[0], first);
  EXPECT_TRUE(saved(0));
}

TEST_F(FrameFormatTest, SixteenColoursOnA256ColourDisplayReduceThePixels) {
  makeFrames({Red, Green}, 40, 30);
  // Colours the 16-colour palette does not hold.
  paint(0, RGB(250, 10, 10), 0, 0, 20, 30);
  paint(1, RGB(20, 30, 230), 0, 0, 20, 30);
  const HBITMAP first = FrameBitmaps[0];
  ASSERT_TRUE(format("40", "30", 16, false));
  EXPECT_EQ(ColourMode, 16);
  EXPECT_EQ(FrameBitmaps[0], first) << "the same bitmaps, the same size";
  EXPECT_EQ(FrameWidth, 40);
  EXPECT_EQ(pixel(0, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(pixel(1, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(pixel(0, 30, 0), Red) << "standard colours stay";
  // The first 16 entries of the current palette are the permitted colours. Every third pixel of
  // row 5 must be among them, which samples the painted and the unpainted half of both frames.
  std::set<COLORREF> standard;
  for (int i = 0; i < 16; ++i) {
    PALETTEENTRY e;
    GetPaletteEntries(CurrentPalette, UINT(i), 1, &e);
    standard.insert(RGB(e.peRed, e.peGreen, e.peBlue));
  }
  for (int f = 0; f < 2; ++f)
    for (int x = 0; x < 40; x += 3) EXPECT_TRUE(standard.count(pixel(f, x, 5))) << f << "," << x;
  EXPECT_FALSE(saved(0) || saved(1));
}

TEST_F(FrameFormatTest, TheWaitCursorShowsWhileTheFramesChange) {
  makeFrames({Red}, 40, 30);
  const HCURSOR before = GetCursor();
  HCURSOR during = nullptr;
  const auto made = ProgramHooks.paletteMade;
  // The hook runs in the middle of the change, the one moment at which the cursor can be observed.
  // It passes the call on to the hook that was there before.
  ProgramHooks.paletteMade = [&] {
    during = GetCursor();
    if (made) made();
  };
  ASSERT_TRUE(format("60", "30", 16, false));
  // The hook refers to locals of this test and must be taken out before they go.
  ProgramHooks.paletteMade = made;
  ASSERT_TRUE(WaitCursor);
  EXPECT_EQ(during, WaitCursor);
  EXPECT_NE(before, WaitCursor);
  EXPECT_EQ(GetCursor(), before);
}

TEST_F(FrameFormatTest, TwoColoursKeepOnlyBlackAndWhite) {
  makeFrames({Red}, 16, 16);
  paint(0, RGB(230, 230, 230), 0, 0, 8, 16);
  ASSERT_TRUE(format("16", "16", 2, false));
  EXPECT_EQ(ColourMode, 2);
  // Light grey 230 goes to white, and the dark red of 128 in the right half goes to black.
  EXPECT_EQ(pixel(0, 0, 0), White);
  EXPECT_EQ(pixel(0, 12, 0), Black);
}

TEST_F(FrameFormatTest, WithoutMemoryForTheReductionThePixelsStayAndTheFormatGoesOn) {
  makeFrames({Red}, 16, 16);
  paint(0, PALETTEINDEX(100), 0, 0, 8, 16);
  const COLORREF before = pixel(0, 0, 0);
  // Every handle of global memory in use.
  std::vector<HGLOBAL> taken;
  while (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1)) taken.push_back(block);
  // Called directly, without the dialog, so that the shortage meets the reduction itself.
  reduceFrameColours(16);
  // Released before the first ASSERT, because a failed one returns at once and would keep the
  // handles taken.
  for (HGLOBAL block : taken) GlobalFree(block);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Out of Memory !");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(pixel(0, 0, 0), before);
  reduceFrameColours(16);
  EXPECT_NE(pixel(0, 0, 0), before) << "with memory the same call reduces";
}

}  // namespace

namespace {

class FrameFormatOn16Colours : public FrameFormatTest {
 protected:
  int colours() const override { return 16; }
};

TEST_F(FrameFormatOn16Colours, ANewColourModeChangesOnlyThePalette) {
  newFrame(20, 20, 16);
  paint(0, Red, 0, 0, 10, 20);
  const HBITMAP first = FrameBitmaps[0];
  bool manyEnabled = true;
  // Looks at the button without closing the dialog. The actions that format queues come after it
  // and give the answer.
  onDialog([&](HWND dialog) { manyEnabled = IsWindowEnabled(GetDlgItem(dialog, 224)); });
  ASSERT_TRUE(format("20", "20", 2, false));
  EXPECT_FALSE(manyEnabled);
  EXPECT_EQ(ColourMode, 2);
  // On a 256-colour display the same mode turns Red into black. Here the palette alone changes.
  EXPECT_EQ(pixel(0, 0, 0), Red) << "the pixels keep their colours";
  EXPECT_EQ(pixel(0, 15, 0), White);
  // This too differs from the 256-colour display, where a change of colours alone keeps the
  // bitmaps.
  EXPECT_NE(FrameBitmaps[0], first) << "the frames are made again at their size";
}

}  // namespace
