// Cycle programs in the animation window: steps, delays, button and counter
// branches, positions, integrating and the end of the program.
#include "engine/window_fixture.h"

namespace {

using namespace w16::automation;

// Without these flags a step's x and y are added to the current position instead of replacing it.
constexpr BYTE AbsXY = stepFlag::absoluteX | stepFlag::absoluteY;

class CycleProgramTest : public AnimationWindowTest {
 protected:
  // StepIndex after each of n ticks.
  std::vector<int> stepsRun(int n) {
    std::vector<int> run;
    for (int i = 0; i < n; ++i) {
      ticks(1);
      run.push_back(StepIndex);
    }
    return run;
  }
};

// No tick runs here: opening the window alone has to select step 0's frame and its absolute
// position.
TEST_F(CycleProgramTest, StepZeroIsShownByTheFirstPaint) {
  makePlainFrames("RB");
  useProgram({step(1, 0, AbsXY, 30, 20)});
  open();
  EXPECT_EQ(ShownFrame, 1);
  EXPECT_EQ(client(30, 20, 1, 1), (Picture{"B"}));
}

TEST_F(CycleProgramTest, AOneStepProgramWithoutDelayRunsOnEveryTickAndNeverEnds) {
  makePlainFrames("R");
  useProgram({step(0, 0, 0, 2, 0)});
  open();
  EXPECT_EQ(stepsRun(10), std::vector<int>(10, 0));
  // Ten ticks move the picture by 2 each from its start at 8. The first paint shows step 0 without
  // applying its relative move, otherwise this would be 30.
  EXPECT_EQ(PosX, 8 + 20);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(client(28, 8, 1, 1), (Picture{"R"}));
}

TEST_F(CycleProgramTest, AStepWaitsItsDelayPlusOneTicks) {
  makePlainFrames("RB");
  Sequence.cycleDelay = 2;  // before the first step
  useProgram({step(0, 3), step(1, 0)});
  open();
  // Ticks 1 and 2 pass the delay before the program, tick 3 runs step 0 and ticks 4 to 6 wait out
  // its delay of 3. Step 1 follows on tick 7 and, having no delay, gives way to step 0 on tick 8.
  EXPECT_EQ(stepsRun(9), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0, 0}));
}

// A limit of 3 takes the branch three times, so the loop runs four times before step 3 is reached.
// The second half of the expected list has the same 13 steps, which holds only if the counter
// starts afresh when the program repeats.
TEST_F(CycleProgramTest, ACounterBranchRepeatsItsLoopAndStartsAgainAfterARepeat) {
  makePlainFrames("RBYW");
  useProgram({step(0), step(1), step(2, 0, branchKind::counterBelow, 0, 0, 0, 3), step(3)});
  open();
  std::vector<int> loop;
  for (int pass = 0; pass < 4; ++pass) loop.insert(loop.end(), {0, 1, 2});
  loop.push_back(3);
  std::vector<int> twice = loop;
  twice.insert(twice.end(), loop.begin(), loop.end());
  EXPECT_EQ(stepsRun(int(twice.size())), twice);
}

// A limit of zero means an endless loop, not a branch taken zero times. In the latter case step 2
// would appear on the third tick.
TEST_F(CycleProgramTest, ACounterLimitOfZeroAlwaysBranches) {
  makePlainFrames("RB");
  useProgram({step(0), step(1, 0, branchKind::counterBelow, 0, 0, 0, 0), step(0)});
  open();
  EXPECT_EQ(stepsRun(6), (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

// Step 0 branches to itself while the button is up. Such a branch must neither redraw the picture
// nor start the delay of 5 again, or the press would be noticed late.
TEST_F(CycleProgramTest, WaitingForTheButtonHoldsThePictureWithoutRedrawing) {
  makePlainFrames("RB");
  useProgram({step(0, 5, branchKind::leftNotPressed, 0, 0, 0), step(1, 0, AbsXY, 40, 30)});
  open();
  ticks(6);  // the first step's delay
  ASSERT_EQ(StepIndex, 0);
  // A mark on the picture stays as long as it is not drawn again.
  HDC dc = GetDC(hwnd);
  // The pixel lies inside the picture, whose corner is at (8, 8), so any redraw of the frame would
  // cover it.
  SetPixel(dc, 9, 9, RGB(255, 255, 0));
  ReleaseDC(hwnd, dc);
  ticks(4);
  EXPECT_EQ(client(9, 9, 1, 1), (Picture{"Y"}));
  EXPECT_EQ(CycleCountdown, 0) << "the button is tested on every tick";

  POINT p = screenPoint(30, 30);
  mouseDown(p.x, p.y);
  // One tick is enough after the press: the branch is no longer taken and the program falls
  // through to step 1.
  ticks(1);
  EXPECT_EQ(StepIndex, 1);
  EXPECT_EQ(client(40, 30, 1, 1), (Picture{"B"}));
  mouseUp(p.x, p.y);
  runUntilIdle();
}

struct ButtonCase {
  const char* name;
  BYTE kind;
  int pressX, pressY;  // client coordinates; none when pressX < -1000
  int stepAfter;
};

class ButtonBranchTest : public CycleProgramTest, public ::testing::WithParamInterface<ButtonCase> {};

// The branch leads to step 2 and falling through leads to step 1, so StepIndex tells which way it
// went. A press on the desktop counts as no press for both kinds of branch.
TEST_P(ButtonBranchTest, TheBranchSeesTheLeftButtonOnlyInsideTheClientArea) {
  const auto& c = GetParam();
  makePlainFrames("RBY");
  useProgram({step(0, 0, c.kind, 0, 0, 2), step(1), step(2)});
  open();
  if (c.pressX > -1000) {
    // The press is made and handled before the ticks, so the button is already down when the
    // second tick tests the branch.
    POINT p = screenPoint(c.pressX, c.pressY);
    mouseDown(p.x, p.y);
    runUntilIdle();
  }
  ticks(2);  // the first shows step 0, the second evaluates its branch
  EXPECT_EQ(StepIndex, c.stepAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, ButtonBranchTest,
    ::testing::Values(ButtonCase{"PressedNoPress", branchKind::leftPressed, -2000, 0, 1},
                      ButtonCase{"PressedInside", branchKind::leftPressed, 10, 10, 2},
                      ButtonCase{"PressedOnTheDesktop", branchKind::leftPressed, -60, 10, 1},
                      ButtonCase{"NotPressedNoPress", branchKind::leftNotPressed, -2000, 0, 2},
                      ButtonCase{"NotPressedInside", branchKind::leftNotPressed, 10, 10, 1},
                      ButtonCase{"NotPressedOnTheDesktop", branchKind::leftNotPressed, -60, 10, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture at 60 still shows 4 of its 8 columns and is left there. The next sum, 70, is past the
// width of 64 and becomes exactly -8. The excess is dropped, and the following tick gives -8 + 10
// = 2.
TEST_F(CycleProgramTest, RelativeStepsWrapRoundTheWindowAndAbsoluteOnesStandAnywhere) {
  makePlainFrames("R");
  Sequence.startX = 40;
  useProgram({step(0, 0, 0, 10, 0)});
  open();
  std::vector<int> xs;
  for (int i = 0; i < 4; ++i) {
    ticks(1);
    xs.push_back(PosX);
  }
  EXPECT_EQ(xs, (std::vector<int>{50, 60, -8, 2})) << "70 > 64 wraps to minus the frame width";
}

// The same wrapping must not touch absolute steps, so a program can park its picture out of sight.
TEST_F(CycleProgramTest, AnAbsolutePositionOutsideTheWindowIsKept) {
  makePlainFrames("R");
  useProgram({step(0), step(0, 0, AbsXY, -100, 200)});
  open();
  ticks(2);
  EXPECT_EQ(PosX, -100);
  EXPECT_EQ(PosY, 200);
}

struct EndCase {
  const char* name;
  BYTE flags;
  bool viaBranch;  // branchTarget = stepCount instead of running past the last step
  bool closes;
};

class EndOfProgramTest : public CycleProgramTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfProgramTest, RunningPastTheLastStepRepeatsOrCloses) {
  const auto& c = GetParam();
  makePlainFrames("RB");
  std::vector<CycleStep> steps{step(0), step(1)};
  // The target 3 equals the number of steps and so names no step. If the branch fell through
  // instead, the third tick would show step 2 and both outcomes would differ from what is
  // expected.
  if (c.viaBranch) steps = {step(0), step(1, 0, branchKind::counterBelow, 0, 0, 3), step(1)};
  useProgram(steps, c.flags);
  open();
  ticks(2);
  // The last step gets its full tick on the screen. The end is acted on when the next tick looks
  // for a step after it.
  ASSERT_TRUE(IsWindow(hwnd));
  ticks(1);
  EXPECT_EQ(!IsWindow(hwnd), c.closes);
  if (!c.closes) {
    EXPECT_EQ(StepIndex, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    End, EndOfProgramTest,
    ::testing::Values(EndCase{"Repeat", 0, false, false}, EndCase{"Close", playFlag::closeAtEnd, false, true},
                      EndCase{"BranchPastTheEndRepeats", 0, true, false},
                      EndCase{"BranchPastTheEndCloses", playFlag::closeAtEnd, true, true},
                      EndCase{"StartProgramCountsAsNone", playFlag::closeAtEnd | continueMode::startProgram,
                              false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The saver mode outweighs the closing flag, so the third tick goes back to step 0.
TEST_F(CycleProgramTest, TheScreenSaverRepeatsInsteadOfClosing) {
  makePlainFrames("RB");
  SaverMode = TRUE;
  useProgram({step(0), step(1)}, playFlag::closeAtEnd);
  open();
  ticks(3);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(StepIndex, 0);
  // The flag is global and would otherwise change how programs end in later tests.
  SaverMode = FALSE;
}

// The main window is disabled while the preview is open. Closing the preview must enable it and
// ungray the menu items once, without posting the quit message that would end the editor too.
TEST_F(CycleProgramTest, ThePreviewClosesAtTheEndAndHandsBackTheMainWindow) {
  useEngineProgram(EngineProgram::Editor);
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Main";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND main =
      CreateWindow("Main", "main", WS_OVERLAPPED, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
  ASSERT_TRUE(main);
  EngineProgramHooks.mainWindow = [main] { return main; };
  int grayed = 0, ungrayed = 0;
  EngineProgramHooks.grayPreviewItems = [&](bool gray) { (gray ? grayed : ungrayed)++; };
  makePlainFrames("RB");
  useProgram({step(0), step(1)}, playFlag::closeAtEnd | continueMode::maintainWindow);
  open();
  EXPECT_FALSE(IsWindowEnabled(main));
  EXPECT_EQ(grayed, 1);
  ticks(3);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(ungrayed, 1);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE)) << "the editor goes on";
  // The hooks refer to counters and a window handle local to this test, so they must be replaced
  // before it returns.
  EngineProgramHooks = EngineHooks{};
}

// The store has two frames, so frame 7 does not exist. The step still counts, but the picture is
// neither erased nor moved. Step 2 then clears (8, 8), which shows that the place last drawn was
// remembered across the missing frame.
TEST_F(CycleProgramTest, AStepOfAFrameBeyondTheStoreShowsNothingNewAndTheProgramGoesOn) {
  makePlainFrames("RB");
  useProgram({step(0), step(7, 0, AbsXY, 30, 30), step(1, 0, AbsXY, 40, 8)});
  open();
  ticks(2);
  EXPECT_EQ(StepIndex, 1);
  EXPECT_EQ(client(8, 8, 1, 1), (Picture{"R"})) << "the picture stays as it is";
  EXPECT_EQ(client(30, 30, 1, 1), (Picture{"G"}));
  ticks(1);
  EXPECT_EQ(client(8, 8, 1, 1), (Picture{"G"}));
  EXPECT_EQ(client(40, 8, 1, 1), (Picture{"B"}));
}

struct IntegrateCase {
  const char* name;
  bool buffered;
  bool survivesRepaint;
};

class IntegrateTest : public CycleProgramTest, public ::testing::WithParamInterface<IntegrateCase> {};

// Integrated pictures stay on the window with or without a buffer, since later steps do not erase
// them. A repaint tells the two apart: the buffer holds the pictures and can show them again,
// while without one the background is painted over them.
TEST_P(IntegrateTest, IntegratedPicturesStayInTheBackground) {
  makePlainFrames("RB");
  Sequence.buildInMemory = GetParam().buffered;
  const BYTE integrate = AbsXY | stepFlag::integrate;
  useProgram({step(0, 0, integrate, 2, 2), step(1, 0, integrate, 20, 2), step(0, 0, integrate, 40, 2),
              step(1, 0, AbsXY, 40, 30)});
  open();
  // The first pass does not redraw step 0, which the first paint showed.
  ticks(8);
  EXPECT_EQ(client(2, 2, 1, 1), (Picture{"R"}));
  EXPECT_EQ(client(20, 2, 1, 1), (Picture{"B"}));
  EXPECT_EQ(client(40, 2, 1, 1), (Picture{"R"}));

  InvalidateRect(hwnd, nullptr, FALSE);
  // Sends the paint message at once, so the pixel read next is the repainted one.
  UpdateWindow(hwnd);
  const char kept = GetParam().survivesRepaint ? 'B' : 'G';
  EXPECT_EQ(client(20, 2, 1, 1), (Picture{std::string(1, kept)}));
}

INSTANTIATE_TEST_SUITE_P(Integrate, IntegrateTest,
                         ::testing::Values(IntegrateCase{"WithABuffer", true, true},
                                           IntegrateCase{"WithoutABuffer", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
