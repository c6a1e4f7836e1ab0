// What the window reads from files: a background picture, and the next
// sequence it continues with at the end of its cycle program.
#include "engine/sequence_files_fixture.h"

namespace {

// Writes pictures and sequences to the scratch folder, empties the engine's state, and checks that
// the window gets them back from disk. Background tests name the file in the header before open(),
// which reads it. Continuation tests save NEXT.ANS first, then play a two-step program whose third
// tick ends it and brings the change to the next sequence. Results are read from client pixels,
// the window's size and title, and the message queue.
TEST_F(SequenceFilesTest, ABackgroundPictureIsDrawnAtTheTopLeftOverBlack) {
  makeFrames({{"YYYYYYYYYY", "YBBBBBBBBY", "YYYYYYYYYY"}});
  writeFrame(0, "BACK.BMP");
  // With the store emptied, the yellow and blue pixels below can come from the file alone.
  clearFrameStore();
  makePlainFrames("R");
  Sequence.backgroundColour = -1;
  Sequence.buildInMemory = 0;
  // The folder named here is not the scratch folder; the picture is found by its file name in the
  // current one.
  std::strcpy(Sequence.backgroundBitmap, "C:\\ELSEWHERE\\BACK.BMP");
  // Moves the 8 x 8 red frame out of the 12 x 4 area read back.
  Sequence.startX = 40;
  open();
  EXPECT_EQ(Sequence.buildInMemory, 1) << "a picture background always builds in memory";
  EXPECT_EQ(client(0, 0, 12, 4), (Picture{"YYYYYYYYYYKK", "YBBBBBBBBYKK", "YYYYYYYYYYKK", "KKKKKKKKKKKK"}));
  EXPECT_TRUE(w16::shownMessageBoxes().empty());
}

TEST_F(SequenceFilesTest, AMissingBackgroundPictureLeavesBlackAfterTheReadersMessage) {
  makePlainFrames("R");
  Sequence.backgroundColour = -1;
  // The window still opens, and the one message box carries the file's name as its caption.
  std::strcpy(Sequence.backgroundBitmap, "NOWHERE.BMP");
  open();
  EXPECT_EQ(client(0, 0, 2, 1), (Picture{"KK"}));
  ASSERT_EQ(w16::shownMessageBoxes().size(), 1u);
  EXPECT_EQ(w16::shownMessageBoxes()[0].caption, "NOWHERE.BMP");
}

struct LookupCase {
  const char* name;
  EngineProgram program;
  bool found;
};

class BackgroundLookupTest : public SequenceFilesTest, public ::testing::WithParamInterface<LookupCase> {};

// The picture lies in SUB while the current folder is the root above it. The player takes the
// folder from SequenceFileName and shows yellow; the editor does not find the picture and leaves
// black.
TEST_P(BackgroundLookupTest, OnlyThePlayerLooksInTheSequencesFolder) {
  makeFrames({{"YY"}});
  ASSERT_EQ(w16::changeDirectory("D:\\"), true);
  // Puts a file in SUB so that the folder is there before the picture is written.
  folder.write("SUB/.keep", "");
  writeFrame(0, "D:\\SUB\\BACK.BMP");
  clearFrameStore();
  makePlainFrames("R");
  useEngineProgram(GetParam().program);
  std::strcpy(SequenceFileName, "D:\\SUB\\SHOW.ANS");
  Sequence.backgroundColour = -1;
  std::strcpy(Sequence.backgroundBitmap, "C:\\OLD\\BACK.BMP");
  open();
  EXPECT_EQ(client(0, 0, 1, 1), (Picture{GetParam().found ? "Y" : "K"}));
}

INSTANTIATE_TEST_SUITE_P(Background, BackgroundLookupTest,
                         ::testing::Values(LookupCase{"Player", EngineProgram::Player, true},
                                           LookupCase{"Editor", EngineProgram::Editor, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class NextSequenceTest : public SequenceFilesTest {
 protected:
  // NEXT.ANS: 80 x 40, blue, one yellow frame 4 x 4 starting at (30, 20), caption "Second".
  void writeNextSequence() {
    makeFrames({Picture(4, "YYYY")});
    Sequence.windowWidth = 80;
    Sequence.windowHeight = 40;
    Sequence.startX = 30;
    Sequence.startY = 20;
    Sequence.backgroundColour = 4;
    Sequence.sequenceDefined = 1;
    std::strcpy(Sequence.title, "Second");
    saveAndClear("NEXT.ANS", "NEXT");
  }
  // The first sequence: two red frames, a program of two steps moving right,
  // continuing with NEXT.ANS as `mode` says.
  void openFirst(BYTE mode) {
    // Has to come first: saving ends with an empty store and a new header, which would wipe out
    // the settings made below.
    writeNextSequence();
    Sequence.windowWidth = ClientWidth;
    Sequence.windowHeight = ClientHeight;
    Sequence.startX = 8;
    Sequence.startY = 8;
    Sequence.backgroundColour = 3;
    Sequence.cycleDelay = 0;
    std::strcpy(Sequence.nextFile, "C:\\SOMEWHERE\\NEXT.ANS");
    makePlainFrames("RR");
    // Each step moves the picture 4 to the right, so from x = 8 the program ends at 16.
    useProgram({step(0, 0, 0, 4, 0), step(1, 0, 0, 4, 0)}, mode);
    open();
  }
  SIZE clientSize() {
    RECT r;
    GetClientRect(hwnd, &r);
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
    return SIZE{r.right, r.bottom};
  }
};

TEST_F(NextSequenceTest, MaintainWindowKeepsSizePositionAndBackground) {
  openFirst(continueMode::maintainWindow);
  ticks(3);  // steps 0, 1, then the end
  // Lets the window handle what the last tick left in the queue before anything is checked.
  w16::automation::runUntilIdle();
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(clientSize().cx, ClientWidth);
  EXPECT_EQ(clientSize().cy, ClientHeight);
  EXPECT_EQ(PosX, 16) << "where the last picture stood";
  EXPECT_EQ(FrameCount, 1);
  EXPECT_EQ(FrameWidth, 4);
  // The new frame covers x = 16 to 19. The last red picture reached x = 23, so green at 20 also
  // shows that it was wiped away.
  EXPECT_EQ(client(15, 8, 6, 1), (Picture{"GYYYYG"})) << "over the old green background";
  char title[16];
  GetWindowText(hwnd, title, sizeof title);
  EXPECT_STREQ(title, "Second");
  // NEXT.ANS was saved without a cycle program, so the first sequence's program must not run on.
  EXPECT_EQ(Sequence.playFlags & playFlag::useCycleProgram, 0);
  EXPECT_EQ(ShownFrame, 0);
}

TEST_F(NextSequenceTest, NewWindowTakesTheNextSequencesSizeBackgroundAndStart) {
  openFirst(continueMode::newWindow);
  RECT before;
  GetWindowRect(hwnd, &before);
  ticks(3);
  w16::automation::runUntilIdle();
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(clientSize().cx, 80);
  EXPECT_EQ(clientSize().cy, 40);
  RECT after;
  GetWindowRect(hwnd, &after);
  // The handle and the top left corner stay; only the size changes with the new sequence.
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(AnimationRect.right, 80);
  EXPECT_EQ(client(29, 20, 6, 1), (Picture{"BYYYYB"}));
  // The last pixel of the 80 x 40 area proves that the new background fills all of it.
  EXPECT_EQ(client(79, 39, 1, 1), (Picture{"B"}));
}

TEST_F(NextSequenceTest, ANextSequenceThatCannotBeLoadedEndsThePlayer) {
  openFirst(continueMode::maintainWindow);
  // Removed after open(), so the first sequence plays normally and the failure comes at the
  // change.
  folder.remove("NEXT.ANS");
  ticks(3);
  w16::automation::runUntilIdle();
  EXPECT_FALSE(IsWindow(hwnd));
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
