// Set Offsets driven through the menu: browsing with wrap-around, typed
// frame numbers, the offsets' ranges, upper-case names, Clear and Cancel.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "editor/animation/animation.h"
#include "editor/dialog_items.h"
#include "editor/paint/canvas_fixture.h"

namespace {

// IdOk (419) is the button that ends the dialog, while the standard IDOK stands for Enter, which
// stores the shown frame and goes on to the next one. The tests rely on the two staying distinct.
constexpr int IdNumber = 401, IdName = 402, IdOffsetX = 405, IdOffsetY = 406, IdNext = 411, IdPrevious = 412,
              IdClear = 413, IdOk = 419;

// Counts only the beeps made while the action runs, so beeps from earlier steps do not matter.
int beepsOf(const std::function<void()>& action) {
  const int before = w16::beepCount();
  action();
  return w16::beepCount() - before;
}
// Sends the command straight to the dialog procedure and returns once it is handled. A greyed
// button would get through as well, so the tests check enabled() separately.
void press(HWND dialog, int id) { SendMessage(dialog, WM_COMMAND, WPARAM(id), 0); }

// Gives each test five frames, a 400 x 250 window that bounds the offsets, and records named
// FRAME0.BMP to FRAME4.BMP with zero offsets.
class OffsetsTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    openPlainFrames(5, 20, 10, 'R');
    Sequence = SequenceHeader{};
    Sequence.windowWidth = 400;
    Sequence.windowHeight = 250;
    // Starts out as saved, so that a store shows as a change to 0 and a refusal as no change.
    Sequence.sequenceSaved = 1;
    for (int i = 0; i < FrameCount; ++i) {
      FrameRecord& r = FrameRecords[std::size_t(i)];
      r = FrameRecord{};
      std::snprintf(r.fileName, sizeof r.fileName, "FRAME%d.BMP", i);
    }
  }

  void withDialog(const std::function<void(HWND)>& drive) { CanvasTest::withDialog(IDM_OFFSETS, drive); }
};

TEST_F(OffsetsTest, BrowsingWrapsAndStoresEachFrameLeft) {
  withDialog([](HWND d) {
    EXPECT_EQ(itemText(d, IdNumber), "0");
    EXPECT_EQ(itemText(d, IdName), "FRAME0.BMP");
    EXPECT_FALSE(enabled(d, IdClear));
    press(d, IdPrevious);
    EXPECT_EQ(itemText(d, IdNumber), "4") << "before frame 0 comes the last";
    press(d, IdNext);
    EXPECT_EQ(itemText(d, IdNumber), "0") << "after the last comes frame 0";
    SetDlgItemText(d, IdOffsetX, "-400");
    SetDlgItemText(d, IdOffsetY, "250");
    SetDlgItemText(d, IdName, "walk.bmp");
    press(d, IDOK);  // Enter: store and go on
    EXPECT_EQ(itemText(d, IdNumber), "1");
    // Going back to frame 0 fills the fields from its record again, which shows that Enter really
    // stored the edits.
    press(d, IdPrevious);
    EXPECT_EQ(itemText(d, IdName), "WALK.BMP") << "stored and shown in upper case";
    EXPECT_EQ(itemText(d, IdOffsetX), "-400");
    EXPECT_TRUE(enabled(d, IdClear));
    press(d, IdOk);
  });
  EXPECT_EQ(FrameRecords[0].offsetX, -400);
  EXPECT_EQ(FrameRecords[0].offsetY, 250);
  EXPECT_STREQ(FrameRecords[0].fileName, "WALK.BMP");
  EXPECT_EQ(Sequence.sequenceSaved, 0);
}

TEST_F(OffsetsTest, InvalidInputBeepsAndStoresNothing) {
  withDialog([](HWND d) {
    struct Case {
      const char *x, *y, *name;
    };
    // Each row breaks one rule: x beyond 400, y below -250, an empty number, trailing letters
    // after a digit, and an empty name.
    for (Case c : {Case{"401", "0", "A"}, Case{"0", "-251", "A"}, Case{"", "0", "A"}, Case{"1x", "0", "A"},
                   Case{"0", "0", ""}}) {
      SetDlgItemText(d, IdOffsetX, c.x);
      SetDlgItemText(d, IdOffsetY, c.y);
      SetDlgItemText(d, IdName, c.name);
      EXPECT_EQ(beepsOf([&] { press(d, IdNext); }), 1) << c.x << " " << c.y << " '" << c.name << "'";
      EXPECT_EQ(itemText(d, IdNumber), "0") << "the dialog stays on the frame";
      EXPECT_EQ(itemText(d, IdOffsetX), c.x) << "with the user's input";
    }
    EXPECT_EQ(Sequence.sequenceSaved, 1);

    // A typed number out of range shows the current frame again.
    SetDlgItemText(d, IdOffsetX, "3");
    SetDlgItemText(d, IdName, "A");
    SetDlgItemText(d, IdNumber, "7");
    // The typed frame number takes effect when its field loses the focus, so the test sends that
    // notification itself. With five frames the valid numbers are 0 to 4, and 7 is refused.
    EXPECT_EQ(beepsOf([&] { SendMessage(d, WM_COMMAND, IdNumber, MAKELPARAM(0, EN_KILLFOCUS)); }), 1);
    EXPECT_EQ(itemText(d, IdNumber), "0");
    EXPECT_EQ(itemText(d, IdOffsetX), "0") << "the edits were discarded";
    EXPECT_EQ(itemText(d, IdName), "FRAME0.BMP");

    // A number in range moves there, storing the frame left.
    SetDlgItemText(d, IdOffsetY, "-9");
    SetDlgItemText(d, IdNumber, "3");
    EXPECT_EQ(beepsOf([&] { SendMessage(d, WM_COMMAND, IdNumber, MAKELPARAM(0, EN_KILLFOCUS)); }), 0);
    EXPECT_EQ(itemText(d, IdName), "FRAME3.BMP");
    // 70 characters are cut to 63 plus the terminating zero.
    std::string longName(70, 'n');
    SetDlgItemText(d, IdName, longName.c_str());
    press(d, IdOk);
  });
  EXPECT_EQ(FrameRecords[0].offsetY, -9);
  EXPECT_EQ(std::strlen(FrameRecords[3].fileName), 63u) << "the field's size";
  EXPECT_EQ(FrameRecords[3].fileName[0], 'N');
}

TEST_F(OffsetsTest, ClearFollowsTheShownFrameAndCancelKeepsWhatWasStored) {
  // Frame 2 alone starts with an offset, so Clear should be greyed for frames 0 and 1 and
  // available for frame 2.
  FrameRecords[2].offsetX = 5;
  withDialog([](HWND d) {
    press(d, IdNext);
    // The 12 is still only an edit here. The next press stores it in frame 1, and the later Cancel
    // does not take it back.
    SetDlgItemText(d, IdOffsetX, "12");
    EXPECT_FALSE(enabled(d, IdClear)) << "it changes only when another frame is shown";
    press(d, IdNext);
    EXPECT_TRUE(enabled(d, IdClear));
    press(d, IdClear);
    EXPECT_EQ(itemText(d, IdOffsetX), "0");
    EXPECT_TRUE(enabled(d, IdClear));
    EXPECT_EQ(FrameRecords[2].offsetX, 5) << "Clear changes only the edits";
    press(d, IDCANCEL);
  });
  EXPECT_EQ(FrameRecords[1].offsetX, 12) << "stored by moving away";
  EXPECT_EQ(FrameRecords[2].offsetX, 5) << "the shown frame's edits are dropped";
}

}  // namespace
