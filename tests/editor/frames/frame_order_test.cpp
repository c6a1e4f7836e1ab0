// Inserting, removing, swapping and moving frames: the pictures, the "%D"
// names' modification marks, the cycle steps and the limit of the store.
#include "frames_fixture.h"

namespace {

// Gives each frame its own colour, so that order() can tell from one pixel per frame where every
// picture went.
class FrameOrderTest : public FramesTest {
 protected:
  std::vector<COLORREF> order() {
    std::vector<COLORREF> colours;
    for (int i = 0; i < FrameCount; ++i) colours.push_back(pixel(i, 1, 1));
    return colours;
  }
  // A click on a frame's picture in the actual-size view.
  void clickFrame(int frame) {
    UpdateWindow(ActualView);
    // Aims at the middle of the picture. StripX is the position in the unscrolled strip, so the
    // scroll offset is taken off; a 40 x 30 frame is hit 20 right of and 15 below its corner.
    const int x = StripX[std::size_t(frame)] - StripScroll + FrameWidth / 2;
    const int y = StripTop + FrameHeight / 2;
    SendMessage(ActualView, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessage(ActualView, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    w16::automation::runUntilIdle();
  }
};

TEST_F(FrameOrderTest, InsertAfterFrameTwoOfFiveRenumbersAndFixesTheCycle) {
  makeFrames({Red, Green, Blue, Olive, Purple});
  markAllSaved();
  Sequence.sequenceDefined = 1;
  Sequence.sequenceSaved = 1;
  useCycleSteps({0, 2, 3, 4});
  const HBITMAP third = FrameBitmaps[3];
  CurrentFrame = 2;
  command(IDM_INSERTFRAME);
  ASSERT_EQ(FrameCount, 6);
  EXPECT_EQ(order(), (std::vector<COLORREF>{Red, Green, Blue, White, Olive, Purple}));
  EXPECT_EQ(FrameBitmaps[4], third) << "frames move as handles";
  EXPECT_EQ(name(3), "D:\\FRAME%D.BMP");
  EXPECT_TRUE(saved(0) && saved(1) && saved(2));
  // A %D name takes its number from the frame's position. Olive moves from 3 to 4 and so belongs
  // to another file, which makes it count as modified though its picture is the same.
  EXPECT_FALSE(saved(3) || saved(4) || saved(5)) << "the new frame and the renumbered ones";
  // Steps beyond the insertion point follow their frames: 3 and 4 become 4 and 5, while 0 and 2
  // stay.
  EXPECT_EQ(cycleSteps(), (std::vector<int>{0, 2, 4, 5}));
  EXPECT_EQ(CurrentFrame, 2);
  EXPECT_EQ(Sequence.sequenceSaved, 0);
}

TEST_F(FrameOrderTest, InsertAndCopyCopiesThePictureAndNamesAFixedFileAnew) {
  newFrame(40, 30, 256, "D:\\PIC.BMP");
  paint(0, Teal);
  // A small patch on the teal ground shows that the picture itself is copied and not just a fill
  // colour.
  paint(0, Red, 5, 5, 3, 3);
  command(IDM_INSERTCOPY);
  ASSERT_EQ(FrameCount, 2);
  EXPECT_EQ(pixel(1, 0, 0), Teal);
  EXPECT_EQ(pixel(1, 6, 6), Red);
  EXPECT_NE(FrameBitmaps[0], FrameBitmaps[1]);
  EXPECT_EQ(name(0), "D:\\PIC.BMP") << "a fixed name stays with its frame";
  EXPECT_EQ(name(1), "D:\\FRAME%D.BMP") << "the new one gets the default in the current folder";
  EXPECT_EQ(Sequence.sequenceSaved, 1) << "no sequence defined, nothing to mark";
}

// One removal: the number of frames, the one removed, the cycle steps before and after, and the
// frame that is current afterwards.
struct RemoveCase {
  int frames;
  int current;
  std::vector<int> stepsBefore;
  std::vector<int> stepsAfter;
  int currentAfter;
};

class RemoveFrame : public FrameOrderTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveFrame, ClosesTheGapAndRenumbersTheCycle) {
  const RemoveCase c = GetParam();
  const std::vector<COLORREF> all{Red, Green, Blue, Olive};
  std::vector<COLORREF> colours(all.begin(), all.begin() + c.frames);
  makeFrames(colours);
  markAllSaved();
  useCycleSteps(c.stepsBefore);
  CurrentFrame = c.current;
  // The undo copy must belong to the frame being removed for Undo to be greyed by the removal.
  saveUndo(c.current);
  ASSERT_FALSE(greyed(IDM_UNDO));
  command(IDM_REMOVEFRAME);
  EXPECT_TRUE(greyed(IDM_UNDO)) << "the undo copy was the removed frame";
  colours.erase(colours.begin() + c.current);
  EXPECT_EQ(order(), colours);
  EXPECT_EQ(cycleSteps(), c.stepsAfter);
  EXPECT_EQ(CurrentFrame, c.currentAfter);
  EXPECT_FALSE(FrameBitmaps[std::size_t(c.frames - 1)]) << "the entry past the frames is empty";
  for (int i = 0; i < c.current; ++i) EXPECT_TRUE(saved(i)) << i;
  for (int i = c.current; i < FrameCount; ++i) EXPECT_FALSE(saved(i)) << "renumbered " << i;
  EXPECT_TRUE(boxes.empty()) << "saved frames ask nothing";
}

// Steps above the removed frame drop by one, and steps on it go to the frame before, but not below
// 0. Removing 1 turns {3, 1, 0} into {2, 0, 0}. The current index stays unless it was the last: 2
// of three frames becomes 1.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveFrame,
                         ::testing::Values(RemoveCase{3, 0, {0, 1, 2}, {0, 0, 1}, 0},
                                           RemoveCase{3, 2, {0, 1, 2}, {0, 1, 1}, 1},
                                           RemoveCase{4, 1, {3, 1, 0}, {2, 0, 0}, 1}));

TEST_F(FrameOrderTest, RemovingAModifiedFrameAsksFirstAndCancelKeepsIt) {
  makeFrames({Red, Green});
  answers = {IDCANCEL};
  command(IDM_REMOVEFRAME);
  EXPECT_EQ(FrameCount, 2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Frame 0 has been modified !  Save changes ?");
  // The caption shows the resolved file name, with the frame's number in place of %D.
  EXPECT_EQ(boxes[0].caption, "D:\\FRAME0.BMP");

  answers = {IDNO};
  command(IDM_REMOVEFRAME);
  EXPECT_EQ(FrameCount, 1);
  EXPECT_FALSE(exists("FRAME0.BMP")) << "No gives the frame up";
  command(IDM_REMOVEFRAME);
  EXPECT_EQ(FrameCount, 1) << "the last frame stays";
}

TEST_F(FrameOrderTest, MoveFrameOneToFourThroughTheActualSizeView) {
  makeFrames({Red, Green, Blue, Olive, Purple, Teal});
  markAllSaved();
  Sequence.sequenceDefined = 1;
  useCycleSteps({1, 4});
  CurrentFrame = 1;
  command(IDM_MOVEFRAME);
  EXPECT_EQ(PendingFrameMove, 66);
  clickFrame(4);
  // Frame 1 is taken out and put in at 4, so the frames from 2 to 4 each move down by one. Those
  // four positions get new numbers and count as modified; 0 and 5 do not move.
  EXPECT_EQ(order(), (std::vector<COLORREF>{Red, Blue, Olive, Purple, Green, Teal}));
  EXPECT_EQ(CurrentFrame, 4);
  EXPECT_EQ(PendingFrameMove, 0);
  EXPECT_FALSE(FrameBitmaps[6]) << "the parked entry is free again";
  EXPECT_TRUE(saved(0) && saved(5));
  EXPECT_FALSE(saved(1) || saved(2) || saved(3) || saved(4));
  EXPECT_EQ(cycleSteps(), (std::vector<int>{1, 4})) << "moves leave the cycle program alone";
  EXPECT_EQ(Sequence.sequenceSaved, 0);
}

TEST_F(FrameOrderTest, SwapWithItselfStaysPendingThenSwapsWithAnother) {
  makeFrames({Red, Green, Blue});
  CurrentFrame = 0;
  command(IDM_SWAPFRAME);
  clickFrame(0);
  // A click on the frame itself does not end the command, so the next click still completes the
  // swap.
  EXPECT_EQ(PendingFrameMove, 1);
  EXPECT_EQ(order(), (std::vector<COLORREF>{Red, Green, Blue}));
  clickFrame(2);
  EXPECT_EQ(order(), (std::vector<COLORREF>{Blue, Green, Red}));
  // The current frame follows its picture to the new place.
  EXPECT_EQ(CurrentFrame, 2);
  EXPECT_EQ(PendingFrameMove, 0);
}

TEST_F(FrameOrderTest, AFullStoreRefusesEveryCommandThatNeedsTheScratchEntry) {
  // The frames are tiny because the store is filled to its limit with real insert commands.
  makeFrames({Red, Green}, 8, 8);
  while (FrameCount < MaxEditorFrames) command(IDM_INSERTFRAME);
  ASSERT_EQ(FrameCount, 219);
  const HBITMAP current = FrameBitmaps[0];
  for (WORD id : {IDM_ADDFRAME, IDM_REPLACE, IDM_INSERTFRAME, IDM_INSERTCOPY, IDM_SWAPFRAME, IDM_MOVEFRAME}) {
    boxes.clear();
    bool dialogOpened = false;
    // The commands with a file dialog must refuse before opening it. For the others this action
    // finds no dialog, and runUntilIdle drops it before dialogOpened goes out of scope.
    onDialog([&](HWND dialog) {
      dialogOpened = true;
      press(dialog, IDCANCEL);
    });
    command(id);
    w16::automation::runUntilIdle();
    EXPECT_FALSE(dialogOpened) << id;
    ASSERT_EQ(boxes.size(), 1u) << id;
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, "No room for another frame: a sequence holds at most 219 frames.");
    EXPECT_EQ(FrameCount, 219);
    EXPECT_EQ(PendingFrameMove, 0);
    EXPECT_EQ(FrameBitmaps[0], current);
    // Frames take entries 0 to 218, so 219 is the scratch entry, which must stay empty after a
    // refusal.
    EXPECT_FALSE(FrameBitmaps[219]);
  }
  boxes.clear();
  // The frame is modified, so a question comes. With no prepared answer the fixture replies Yes,
  // and the removal goes on.
  command(IDM_REMOVEFRAME);
  EXPECT_EQ(FrameCount, 218) << "removing needs no room";
}

}  // namespace
