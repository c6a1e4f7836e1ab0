// The colour dialogs: choosing a cell, and editing palette entries live in
// "Edit Palette" while the frames keep their palette indices.
#include <functional>

#include "tool_fixture.h"

namespace {

// Control ids that the tests look up in the dialogs: the cell grid, two of the scroll bars, and
// the number shown for each of those bars.
constexpr int GridId = 381, RedBar = 382, GreenBar = 383, RedText = 386, GreenText = 387;

// The screen point inside a grid cell.
POINT gridPoint(HWND dialog, int index) {
  HWND grid = GetDlgItem(dialog, GridId);
  RECT r;
  GetClientRect(grid, &r);
  // The grid has 32 by 8 cells for 256 colours and 8 by 2 in the other modes, with the cell size
  // cut to whole pixels. Index 100 of 256 is in column 100 % 32 = 4 and row 100 / 32 = 3, and the
  // point returned is the middle of that cell.
  const int columns = ColourMode == 256 ? 32 : 8, rows = ColourMode == 256 ? 8 : 2;
  POINT p{(index % columns) * (r.right / columns) + r.right / columns / 2,
          (index / columns) * (r.bottom / rows) + r.bottom / rows / 2};
  ClientToScreen(grid, &p);
  return p;
}

// Runs `steps` inside the dialog once it waits for input.
void inDialog(std::function<void(HWND)> steps) {
  // `steps` is copied into the callback, which runs after this call has returned. The active
  // window is asked for only then, so it is the dialog opened in the meantime. For that reason a
  // test queues its steps before it opens the dialog.
  w16::automation::callback([steps] { steps(GetActiveWindow()); });
}

// The click is queued first and the callback behind it, so `then` finds the cell already selected.
// Checks written straight after clickCell would still see the state before the click.
void clickCell(HWND dialog, int index, std::function<void(HWND)> then) {
  const POINT p = gridPoint(dialog, index);
  w16::automation::click(p.x, p.y);
  inDialog(then);
}

// Sent rather than queued, so the dialog has handled the scroll when this returns and the next
// line can check the result. The low word of lParam is the position, which counts only for the two
// thumb codes, and the high word is the bar's handle.
void scroll(HWND dialog, int bar, WPARAM code, int position = 0) {
  SendMessage(dialog, WM_VSCROLL, code, MAKELPARAM(WORD(position), GetDlgItem(dialog, bar).value));
}

// `ok` is not looked at: an empty or non-numeric field reads as 0, just like a real 0.
int readOut(HWND dialog, int id) {
  BOOL ok = FALSE;
  return int(GetDlgItemInt(dialog, id, &ok, FALSE));
}

// Reads the logical palette, flags included, and not what the screen shows; screenAt is the check
// for that. If nothing can be read, the entry stays all zero.
PALETTEENTRY entry(int index) {
  PALETTEENTRY e{};
  GetPaletteEntries(CurrentPalette, UINT(index), 1, &e);
  return e;
}

// The point comes by value, so converting it to client coordinates leaves the caller's copy in
// screen coordinates.
COLORREF screenAt(HWND window, POINT screen) {
  ScreenToClient(window, &screen);
  HDC dc = GetDC(window);
  const COLORREF c = GetPixel(dc, screen.x, screen.y);
  ReleaseDC(window, dc);
  return c;
}

}  // namespace

struct ChooseCase {
  const char* name;
  int colours;
  const char* templateName;
  // Should differ from 3, the colour the test starts with, or the result would not show that the
  // click had counted.
  int cell;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const ChooseCase& c, std::ostream* out) { *out << c.name; }

class ColourChoice : public EditorTest, public ::testing::WithParamInterface<ChooseCase> {
 protected:
  int colours() const override { return GetParam().colours; }
};

TEST_P(ColourChoice, TheClickedCellIsTheResultAndCancelGivesMinusOne) {
  // 3 is neither a clicked cell nor -1, so the last check can get it only from the preselection,
  // and only if the two earlier runs left CurrentColour alone.
  CurrentColour = 3;
  std::string caption;
  inDialog([&](HWND dialog) {
    char text[64] = "";
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    clickCell(dialog, GetParam().cell, [](HWND) { w16::automation::key(VK_RETURN); });
  });
  EXPECT_EQ(runColourDialog(MainWindow, GetParam().templateName, 0), GetParam().cell);
  EXPECT_EQ(caption, "Replace Color with...");

  inDialog([&](HWND dialog) { clickCell(dialog, 1, [](HWND) { w16::automation::key(VK_ESCAPE); }); });
  EXPECT_EQ(runColourDialog(MainWindow, GetParam().templateName, 1), -1);

  // Without a click the first selection is the current colour.
  inDialog([&](HWND) { w16::automation::key(VK_RETURN); });
  EXPECT_EQ(runColourDialog(MainWindow, GetParam().templateName, 1), 3);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ColourChoice,
                         ::testing::Values(ChooseCase{"Farb256", 256, "FARB256", 69},
                                           ChooseCase{"Farb16", 16, "FARB16", 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, DoubleClickOnTheGridChoosesAndBlocksTheCanvasRelease) {
  // Cleared first, so the 1 read at the end must have been set during this dialog run.
  DragBlocked = 0;
  inDialog([](HWND dialog) {
    const POINT p = gridPoint(dialog, 40);
    w16::automation::doubleClick(p.x, p.y);
  });
  EXPECT_EQ(runColourDialog(MainWindow, "FARB256", 1), 40);
  EXPECT_EQ(DragBlocked, 1);
}

class EditPalette : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // A pixel with index 100 makes an edit of entry 100 visible in the frame as well as in the
    // dialog's grid.
    setPixel(3, 3, 100);
    refreshAfterEdit(1);
    w16::automation::runUntilIdle();
    w16::clearMessageBoxes();
  }
  void run(std::function<void(HWND)> steps) {
    // The steps must be waiting before the command opens the dialog, and the innermost one has to
    // press a key that closes it. The tests' locals are captured by reference, which works because
    // they outlive this call.
    inDialog(steps);
    command(IDM_EDITPALETTE);
    w16::automation::runUntilIdle();
  }
};

TEST_F(EditPalette, ReadOutsFollowTheThumbAndTheColourChangesOnRelease) {
  const PALETTEENTRY before = entry(100);
  const COLORREF frameBefore = GetPixel(FrameDC, 3, 3);
  // Expectations inside a callback that never runs would fail nothing. The flag is set behind the
  // last of them and asserted after the dialog.
  bool checked = false;
  run([&](HWND dialog) {
    clickCell(dialog, 100, [&](HWND d) {
      EXPECT_EQ(readOut(d, RedText), before.peRed);
      EXPECT_EQ(readOut(d, GreenText), before.peGreen);
      scroll(d, RedBar, SB_THUMBTRACK, 200);
      EXPECT_EQ(readOut(d, RedText), 200);
      EXPECT_EQ(GetScrollPos(GetDlgItem(d, RedBar), SB_CTL), 200);
      EXPECT_EQ(entry(100).peRed, before.peRed);
      EXPECT_EQ(GetPixel(FrameDC, 3, 3), frameBefore);

      scroll(d, RedBar, SB_THUMBPOSITION, 200);
      EXPECT_EQ(entry(100).peRed, 200);
      // PC_RESERVED is what AnimatePalette needs to change an entry in place. It lasts only while
      // the entry is being edited: after the dialog the flag is PC_NOCOLLAPSE again and the new
      // red remains.
      EXPECT_EQ(entry(100).peFlags, PC_RESERVED);
      // The screen shows it at once: the dialog's cell and the frame's pixel.
      const COLORREF now = RGB(200, before.peGreen, before.peBlue);
      EXPECT_EQ(screenAt(d, gridPoint(d, 100)), now);
      // GetPixel reads whichever bitmap FrameDC holds at the moment, so frame 0 is selected again
      // first.
      SelectObject(FrameDC, FrameBitmaps[0]);
      EXPECT_EQ(GetPixel(FrameDC, 3, 3), now);
      checked = true;
      w16::automation::key(VK_RETURN);
    });
  });
  ASSERT_TRUE(checked);
  EXPECT_EQ(pixel(3, 3), 100);  // the frame keeps its index
  EXPECT_EQ(entry(100).peFlags, PC_NOCOLLAPSE);
  EXPECT_EQ(entry(100).peRed, 200);
  // The canvas shows the edited colour too.
  EXPECT_EQ(screenAt(CanvasWindow, cellPoint(3, 3)), RGB(200, before.peGreen, before.peBlue));
}

TEST_F(EditPalette, PageStepsStopAtTheEndsAndTheEditedEntryMoves) {
  run([&](HWND dialog) {
    clickCell(dialog, 120, [&](HWND d) {
      // 250 is near enough to the end for one page to reach 255, and 5 below is near enough to the
      // start for a page up to reach 0.
      scroll(d, GreenBar, SB_THUMBPOSITION, 250);
      scroll(d, GreenBar, SB_PAGEDOWN);
      EXPECT_EQ(readOut(d, GreenText), 255);
      EXPECT_EQ(entry(120).peGreen, 255);
      scroll(d, GreenBar, SB_LINEDOWN);  // at the top: nothing changes
      EXPECT_EQ(readOut(d, GreenText), 255);
      scroll(d, RedBar, SB_THUMBPOSITION, 5);
      scroll(d, RedBar, SB_PAGEUP);
      EXPECT_EQ(entry(120).peRed, 0);
      clickCell(d, 130, [&](HWND d2) {
        // Editing entry 130 hands PC_RESERVED over to it, while 120 drops back to PC_NOCOLLAPSE
        // with the dialog still open.
        scroll(d2, RedBar, SB_LINEUP);
        EXPECT_EQ(entry(120).peFlags, PC_NOCOLLAPSE);  // no longer the one edited
        EXPECT_EQ(entry(130).peFlags, PC_RESERVED);
        w16::automation::key(VK_RETURN);
      });
    });
  });
  EXPECT_EQ(entry(130).peFlags, PC_NOCOLLAPSE);
}

TEST_F(EditPalette, TheFirstSixteenEntriesAreFixedWithABeep) {
  const PALETTEENTRY before = entry(3);
  run([&](HWND dialog) {
    clickCell(dialog, 3, [&](HWND d) {
      scroll(d, RedBar, SB_LINEDOWN);
      EXPECT_GE(w16::beepCount(), 1);
      // The number of beeps for one refused step is left open, so the silent drag is compared with
      // the count reached so far.
      const int beeps = w16::beepCount();
      scroll(d, RedBar, SB_THUMBTRACK, 90);  // dragging the thumb is silent
      EXPECT_EQ(w16::beepCount(), beeps);
      w16::automation::key(VK_RETURN);
    });
  });
  const PALETTEENTRY after = entry(3);
  EXPECT_EQ(after.peRed, before.peRed);
  EXPECT_EQ(after.peFlags, before.peFlags);
}

TEST_F(EditPalette, EntriesFrom250AreWrittenWithoutAnimation) {
  run([&](HWND dialog) {
    clickCell(dialog, 252, [&](HWND d) {
      scroll(d, RedBar, SB_THUMBPOSITION, 17);
      EXPECT_EQ(entry(252).peRed, 17);
      // Checked while the dialog is still open, where entry 100 would be PC_RESERVED. The cell has
      // to show the new colour all the same.
      EXPECT_EQ(entry(252).peFlags, PC_NOCOLLAPSE);
      EXPECT_EQ(screenAt(d, gridPoint(d, 252)), RGB(17, entry(252).peGreen, entry(252).peBlue));
      w16::automation::key(VK_RETURN);
    });
  });
}

TEST_F(EditPalette, GridRepaintsAfterTheFocusLeftIt) {
  bool painted = false;
  run([&](HWND dialog) {
    clickCell(dialog, 40, [&](HWND d) {
      HWND bar = GetDlgItem(d, RedBar);
      RECT r;
      GetWindowRect(bar, &r);
      w16::automation::click((r.left + r.right) / 2, r.bottom - 30);  // the page area: focus moves on
      inDialog([&](HWND d2) {
        HWND grid = GetDlgItem(d2, GridId);
        // Paint over the grid, then let it repaint itself.
        HDC dc = GetDC(grid);
        RECT all;
        GetClientRect(grid, &all);
        FillRect(dc, &all, handle_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(grid, dc);
        // UpdateWindow makes the grid paint at once, so the pixel read below is the grid's own
        // work and not the white fill.
        InvalidateRect(grid, nullptr, TRUE);
        UpdateWindow(grid);
        const POINT p = gridPoint(d2, 33);
        painted = screenAt(d2, p) == RGB(entry(33).peRed, entry(33).peGreen, entry(33).peBlue);
        w16::automation::key(VK_RETURN);
      });
    });
  });
  EXPECT_TRUE(painted);
}

class TwoColourChoice : public EditorTest {
 protected:
  int colours() const override { return 2; }
};

TEST_F(TwoColourChoice, CellsPastThePalettesEntriesCannotBeChosen) {
  ASSERT_EQ(ColourMode, 2);
  CurrentColour = 1;
  // The 8 by 2 grid has a cell 5, but the palette has only entries 0 and 1. The click is ignored
  // and Enter returns the preselected 1.
  inDialog([](HWND dialog) { clickCell(dialog, 5, [](HWND) { w16::automation::key(VK_RETURN); }); });
  EXPECT_EQ(runColourDialog(MainWindow, "FARB16", 1), 1);
  // The counterpart: a cell that has an entry can be chosen here, so the result above does not
  // come from a grid that ignores every click.
  inDialog([](HWND dialog) { clickCell(dialog, 0, [](HWND) { w16::automation::key(VK_RETURN); }); });
  EXPECT_EQ(runColourDialog(MainWindow, "FARB16", 1), 0);
}
