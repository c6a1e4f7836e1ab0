// The editor's side of the animation window: the main window while the
// preview runs, changed motion settings, and the end of a command-line run.
#include "engine/window_fixture.h"

namespace {

// Runs the animation window as the editor's preview, next to a plain main window made in SetUp.
// The engine reaches that window and two counters through EngineProgramHooks, whose lambdas read
// the fixture's fields when they are called. Tests fill the header and frames, call open(), then
// send messages and check the engine's globals, the main window's enabled state and the queue for
// WM_QUIT.
class EditorPreviewTest : public AnimationWindowTest {
 protected:
  void SetUp() override {
    // The base clears the hooks and selects the player, so it has to run before the editor's
    // choices below.
    AnimationWindowTest::SetUp();
    useEngineProgram(EngineProgram::Editor);
    useSeqfileProgram(SeqfileProgram::Editor);
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Animator";
    ASSERT_TRUE(RegisterClass(&wc));
    main = CreateWindow("Animator", "Animator", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, HWND(), HMENU(),
                        HINSTANCE(), nullptr);
    EngineProgramHooks.mainWindow = [this] { return main; };
    EngineProgramHooks.grayUndo = [this] { ++undoGrayed; };
    EngineProgramHooks.blockDrag = [this] { ++dragBlocked; };
  }

  HWND main;
  int undoGrayed = 0;
  int dragBlocked = 0;
};

TEST_F(EditorPreviewTest, TheMainWindowIsDisabledWhileThePreviewIsShown) {
  makePlainFrames("R");
  open();
  EXPECT_FALSE(IsWindowEnabled(main));
  SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(undoGrayed, 1);
  SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsWindowEnabled(main));
  SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(dragBlocked, 1);
  EXPECT_EQ(FrameCount, 1) << "the editor keeps its frames";
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(EditorPreviewTest, ChangedMotionSettingsKeepTheDirectionAndReloadTheDelays) {
  makePlainFrames("RB");
  Sequence.stepX = 5;
  Sequence.stepY = 3;
  open();
  MoveX = -5;  // after a bounce
  Sequence.stepX = 2;
  Sequence.stepY = -7;
  Sequence.cycleDelay = 4;
  Sequence.motionDelay = 6;
  // X has been turned round, so the new step 2 arrives as -2; Y has not, so -7 is taken as it
  // stands. Both countdowns restart from the new delays.
  SendMessage(hwnd, WM_APPLYMOTION, 0, 0);
  EXPECT_EQ(MoveX, -2);
  EXPECT_EQ(MoveY, -7);
  EXPECT_EQ(CycleCountdown, 4);
  EXPECT_EQ(MotionCountdown, 6);
  EXPECT_NE(AnimTimer, 0);

  Sequence.leftButtonStops = 0;
  SendMessage(hwnd, WM_APPLYMOTION, 0, 0);
  EXPECT_EQ(AnimTimer, 0) << "Next Frame stops the timer";
}

TEST_F(EditorPreviewTest, ThePlayerIgnoresTheEditorsMessage) {
  useEngineProgram(EngineProgram::Player);
  makePlainFrames("R");
  Sequence.stepX = 5;
  open();
  Sequence.stepX = 9;
  SendMessage(hwnd, WM_APPLYMOTION, 0, 0);
  EXPECT_EQ(MoveX, 5);
}

TEST_F(EditorPreviewTest, WithoutAMainWindowClosingThePreviewEndsTheEditor) {
  // With no main window to go back to, closing the preview empties the frame store and posts
  // WM_QUIT.
  EngineProgramHooks.mainWindow = [] { return HWND(); };
  makePlainFrames("R");
  open();
  SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(FrameCount, 0);
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(EditorPreviewTest, ThePreviewIgnoresContinueModes) {
  makePlainFrames("RB");
  useProgram({step(0), step(1)}, continueMode::newWindow);
  open();
  // With delay 0 a step lasts one tick, so four ticks play steps 0, 1, 0, 1.
  ticks(4);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, hwnd, WM_NEXTNEWWINDOW, WM_NEXTNEWWINDOW, PM_NOREMOVE));
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(StepIndex, 1) << "it repeats";
}

}  // namespace
