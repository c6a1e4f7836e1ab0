// The colour bar: which slot a click picks, the fill slot and its mark, the
// colour picked in the canvas, and the double click's colour dialog.
#include "tool_fixture.h"

namespace {

// Clicks on the colour bar at real screen positions and checks how the bar changes the shared
// colour state: CurrentSlot and CurrentColour for the left button, FillSlot and FillColour for the
// right. Points are given in the bar's client coordinates and barPoint turns them into the screen
// coordinates that the automation calls take. A slot is a place in the bar and ColourSlots holds
// the colour in it, so slot number and colour can differ. The later fixtures override colours() to
// start the editor with 16 or 2 colours, where the bar behaves differently.
POINT barPoint(int x, int y) {
  POINT p{x, y};
  ClientToScreen(ColourBar, &p);
  return p;
}

COLORREF barPixel(int x, int y) {
  HDC dc = GetDC(ColourBar);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(ColourBar, dc);
  return c;
}

// Whether any pixel of the box is black (the mark's contrast colour on the right column).
bool blackIn(int left, int top, int right, int bottom) {
  // Both ends of the box belong to it. The callers keep the box inside one cell.
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (barPixel(x, y) == RGB(0, 0, 0)) return true;
  return false;
}

struct BarClick {
  const char* name;
  POINT at;
  int slot;  // -1: nothing happens
};

// googletest finds this by the type of its argument, so it has to stay in the namespace of
// BarClick. Failures then show the case's name.
void PrintTo(const BarClick& c, std::ostream* out) { *out << c.name; }

}  // namespace

// EditorTest is already a test fixture, so the parameter comes in through WithParamInterface and
// not through TestWithParam.
class ColourBarClick : public EditorTest, public ::testing::WithParamInterface<BarClick> {};

TEST_P(ColourBarClick, LeftClickPicksTheSlotUnderIt) {
  // Slot 8 gets a colour unlike its number, so that taking the slot number for the colour would
  // fail.
  ColourSlots[8] = 200;
  // No click in the table leads to slot 3, so finding it afterwards means that the click was
  // ignored.
  CurrentSlot = 3;
  CurrentColour = 3;
  const POINT p = barPoint(GetParam().at.x, GetParam().at.y);
  w16::automation::click(p.x, p.y);
  w16::automation::runUntilIdle();
  // The right column adds 8 to the row. (20, 90) is 65 below the box, row 65 / 32 = 2 on the left,
  // slot 2; (44, 280) is row 255 / 32 = 7 on the right, slot 15.
  const int slot = GetParam().slot < 0 ? 3 : GetParam().slot;
  EXPECT_EQ(CurrentSlot, slot);
  EXPECT_EQ(CurrentColour, ColourSlots[std::size_t(slot)]);
}

// With CellSize 16 the cells are 24 x 32 below the colour box (T = 25).
INSTANTIATE_TEST_SUITE_P(Table, ColourBarClick,
                         ::testing::Values(BarClick{"RightColumnTopRow", {30, 26}, 8},
                                           BarClick{"HalfWidthIsLeft", {24, 26}, 0},
                                           BarClick{"OnTheBoxEdge", {10, 25}, -1},
                                           BarClick{"InTheBox", {30, 5}, -1},
                                           BarClick{"LeftBottom", {3, 25 + 7 * 32 + 10}, 7},
                                           BarClick{"RightBottom", {44, 25 + 7 * 32 + 31}, 15},
                                           BarClick{"LeftThirdRow", {20, 25 + 2 * 32 + 1}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, RightClickChoosesTheFillSlotOnlyWhileFiguresAreFilled) {
  // 42 pixels below the box is row 1, and x 36 is in the right column: 1 + 8 = 9.
  const POINT slot9 = barPoint(36, 25 + 32 + 10);
  w16::automation::click(slot9.x, slot9.y, w16::automation::Right);
  w16::automation::runUntilIdle();
  // Figures are not filled yet, so the right click leaves the fill slot at 15.
  EXPECT_EQ(FillSlot, 15);
  EXPECT_EQ(FillColour, 15);

  command(IDM_FILLSHAPES);
  w16::automation::runUntilIdle();
  ASSERT_TRUE(FillShapes);
  // The mark sits in the fill slot: slot 15 at the bottom right.
  EXPECT_TRUE(blackIn(30, 25 + 7 * 32 + 10, 42, 25 + 7 * 32 + 24));
  w16::automation::runFor(1000);  // no double click
  w16::automation::click(slot9.x, slot9.y, w16::automation::Right);
  w16::automation::runUntilIdle();
  EXPECT_EQ(FillSlot, 9);
  EXPECT_EQ(FillColour, 9);
  EXPECT_TRUE(blackIn(30, 25 + 32 + 10, 42, 25 + 32 + 24));
  // The mark must leave its old slot as well as appear in the new one.
  EXPECT_FALSE(blackIn(30, 25 + 7 * 32 + 10, 42, 25 + 7 * 32 + 24));
  EXPECT_EQ(CurrentSlot, 0);  // the left colour is untouched
}

struct PickCase {
  const char* name;
  int picked;     // colour of the frame pixel Shift+clicked
  int startSlot;  // current slot before
  int slot;       // current slot after
  int slotHolds;  // what that slot holds after
};

void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

class ColourPick : public ToolTest, public ::testing::WithParamInterface<PickCase> {};

// A colour that a slot already holds moves the selection to that slot. Any other goes into the
// current slot, except that 0 and 15 keep theirs: picking 100 on slot 0 leaves CurrentColour at 0.
TEST_P(ColourPick, ShiftClickInTheCanvasSelectsThroughTheSlots) {
  const PickCase& c = GetParam();
  setPixel(6, 6, c.picked);
  CurrentSlot = c.startSlot;
  CurrentColour = ColourSlots[std::size_t(c.startSlot)];
  // Shift is held as a key around the click, since a click made by the automation takes no key
  // flags here.
  w16::automation::keyDown(VK_SHIFT);
  click(6, 6);
  w16::automation::keyUp(VK_SHIFT);
  w16::automation::runUntilIdle();
  EXPECT_EQ(CurrentSlot, c.slot);
  EXPECT_EQ(ColourSlots[std::size_t(c.slot)], c.slotHolds);
  EXPECT_EQ(CurrentColour, c.slotHolds);
  // The slots start out holding their own numbers, so this shows that no slot but the expected one
  // was written.
  for (int k = 0; k < ColourSlotCount; ++k) {
    if (k == c.slot) continue;
    EXPECT_EQ(ColourSlots[std::size_t(k)], k) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ColourPick,
                         ::testing::Values(PickCase{"HeldBySlot5", 5, 3, 5, 5},
                                           PickCase{"NoSlotHoldsItSlot3Takes", 100, 3, 3, 100},
                                           PickCase{"Slot0NeverChanges", 100, 0, 0, 0},
                                           PickCase{"Slot15NeverChanges", 100, 15, 15, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

class ColourBarDoubleClick : public EditorTest {
 protected:
  // Double-clicks a slot; returns the caption of a dialog that opened (which
  // is then chosen from: cell 100 and OK), or "" when none opened.
  std::string doubleClickSlot(int slot) {
    const int row = slot % 8;
    const POINT p = barPoint(slot < 8 ? 10 : 36, 25 + row * 32 + 10);
    std::string caption;
    w16::automation::doubleClick(p.x, p.y);
    // Queued behind the double click, so that it runs while the dialog waits for input. Without a
    // dialog the main window is the active one and the caption stays empty.
    w16::automation::callback([&] {
      HWND dialog = GetActiveWindow();
      if (dialog == MainWindow) return;
      char text[64] = "";
      GetWindowText(dialog, text, sizeof text);
      caption = text;
      HWND grid = GetDlgItem(dialog, 381);
      RECT r;
      GetClientRect(grid, &r);
      // The grid has 32 columns and 8 rows. Cell 100 is column 100 % 32 = 4 in row 100 / 32 = 3,
      // and the 2 pixels added put the click inside the cell.
      POINT cell{(100 % 32) * (r.right / 32) + 2, (100 / 32) * (r.bottom / 8) + 2};
      ClientToScreen(grid, &cell);
      w16::automation::click(cell.x, cell.y);
      w16::automation::key(VK_RETURN);
    });
    // The callback writes to local variables by reference, so it has to run before this method
    // returns.
    w16::automation::runUntilIdle();
    return caption;
  }
};

TEST_F(ColourBarDoubleClick, OnSlots1To14ItPutsTheChosenColourIntoTheSlot) {
  EXPECT_EQ(doubleClickSlot(5), "Pick Color:");
  EXPECT_EQ(CurrentSlot, 5);
  EXPECT_EQ(ColourSlots[5], 100);
  EXPECT_EQ(CurrentColour, 100);
  // The bar takes clicks again once the dialog is gone.
  w16::automation::runFor(1000);
  const POINT slot8 = barPoint(36, 25 + 10);
  w16::automation::click(slot8.x, slot8.y);
  w16::automation::runUntilIdle();
  EXPECT_EQ(CurrentSlot, 8);
  // A modal dialog disables its owner; the main window has to be enabled again after it closes.
  EXPECT_TRUE(IsWindowEnabled(MainWindow));
}

TEST_F(ColourBarDoubleClick, OnSlots0And15ItOnlySelects) {
  for (int slot : {0, 15}) {
    EXPECT_EQ(doubleClickSlot(slot), "") << slot;
    EXPECT_EQ(CurrentSlot, slot);
    // The slot still holds its own number; had the dialog opened, the helper would have put 100
    // there.
    EXPECT_EQ(ColourSlots[std::size_t(slot)], slot);
  }
}

class SixteenColourBar : public ColourBarDoubleClick {
 protected:
  int colours() const override { return 16; }
};

// Slot 5 takes a new colour in the test above, so it is the 16 colours that keep the dialog away
// here. The double click still selects the slot.
TEST_F(SixteenColourBar, DoubleClickNeverOpensADialog) {
  ASSERT_EQ(ColourMode, 16);
  EXPECT_EQ(doubleClickSlot(5), "");
  EXPECT_EQ(CurrentSlot, 5);
  EXPECT_EQ(CurrentColour, 5);
}

class TwoColourBar : public EditorTest {
 protected:
  int colours() const override { return 2; }
};

// The two cells stand side by side, black on the left and white on the right, and fill the bar
// from y 24 down to its bottom edge. The left point lies 2 pixels above that edge to show that the
// cell reaches down there.
TEST_F(TwoColourBar, OneRowOfTwoSlots) {
  ASSERT_EQ(ColourBarCells, 2);
  RECT client;
  GetClientRect(ColourBar, &client);
  ASSERT_EQ(client.bottom, CellSize * 2 + 25);
  const int cellTop = 24;  // one row of client height - 24
  const POINT right = barPoint(40, cellTop + 5), left = barPoint(5, client.bottom - 2);
  w16::automation::click(right.x, right.y);
  w16::automation::runUntilIdle();
  EXPECT_EQ(CurrentSlot, 1);
  EXPECT_EQ(CurrentColour, 1);
  w16::automation::runFor(1000);
  w16::automation::click(left.x, left.y);
  w16::automation::runUntilIdle();
  EXPECT_EQ(CurrentSlot, 0);
  EXPECT_EQ(FillColour, 1);
  EXPECT_EQ(barPixel(10, client.bottom - 10), RGB(0, 0, 0));
  EXPECT_EQ(barPixel(36, client.bottom - 10), RGB(255, 255, 255));
}
