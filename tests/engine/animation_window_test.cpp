// The animation window on the null backend: painting, timing, buttons, the
// system menu and sizing.
#include "engine/window_fixture.h"

namespace {

// The tests here share one order: frames, Sequence fields and the program kind are set first,
// open() then creates and paints the window, and ticks or mouse and system messages drive it.
// Results are read from the engine's globals and from client(x, y, width, height), which returns
// the window's pixels as rows of colour letters. The background is green (G) and the picture
// starts at 8,8, so reading from 7,7 shows a rim of background around it.
TEST_F(AnimationWindowTest, PaintsTheBackgroundAndTheFirstFrame) {
  makeFrames({{"RRRR", "RWWR", "RRRR"}});
  open();
  // The frame's two white pixels come out as G: white is transparent here and lets the background
  // through.
  EXPECT_EQ(client(7, 7, 6, 5), (Picture{"GGGGGG", "GRRRRG", "GRGGRG", "GRRRRG", "GGGGGG"}));
  EXPECT_NE(AnimTimer, 0) << "the first paint starts the timer";
}

TEST_F(AnimationWindowTest, ATickDrawsTheNextFrameAtTheNextPlace) {
  makePlainFrames("RB");
  Sequence.stepX = 4;
  open();
  ticks(1);
  EXPECT_EQ(ShownFrame, 1);
  // The row starts at x 7: five G cover 7 to 11, then eight B cover 12 to 19. The picture has
  // moved from 8 to 8 + 4 = 12, and its old place is background again.
  EXPECT_EQ(client(7, 8, 14, 1), (Picture{"GGGGGBBBBBBBBG"}));
}

struct TimerCase {
  int delay;
  int ticks;
  int frame;  // ShownFrame afterwards, of 12 frames
};

class TimerTest : public AnimationWindowTest, public ::testing::WithParamInterface<TimerCase> {};

// A delay of d shows each frame for d + 1 ticks, so the frame is ticks / (d + 1) rounded down:
// delay 1 after 10 ticks gives 5, delay 9 gives 0 after 9 ticks and 1 after 10. With twelve frames
// no case wraps round to the start.
TEST_P(TimerTest, TheFrameChangesOnTickDelayPlusOne) {
  makePlainFrames("RRRRRRRRRRRR");
  Sequence.cycleDelay = i16(GetParam().delay);
  open();
  ticks(GetParam().ticks);
  EXPECT_EQ(ShownFrame, GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Timing, TimerTest,
                         ::testing::Values(TimerCase{0, 1, 1}, TimerCase{0, 10, 10}, TimerCase{1, 1, 0},
                                           TimerCase{1, 2, 1}, TimerCase{1, 10, 5}, TimerCase{9, 9, 0},
                                           TimerCase{9, 10, 1}, TimerCase{9, 20, 2}));

TEST_F(AnimationWindowTest, NextFrameModeMovesOnEveryClickAndNeverOnTheTimer) {
  makePlainFrames("RBY");
  // Zero selects the mode in which a click shows the next frame instead of stopping the animation.
  Sequence.leftButtonStops = 0;
  Sequence.cycleDelay = 9;
  Sequence.motionDelay = 9;
  Sequence.stepX = 3;
  open();
  // Twelve ticks exceed the ten that a delay of 9 needs, so a running timer would have changed the
  // frame by now.
  ticks(12);
  EXPECT_EQ(ShownFrame, 0);
  EXPECT_EQ(AnimTimer, 0);
  clickClient(30, 30);
  clickClient(30, 30, w16::automation::Right);
  // Left and right button each advance one frame, and the delays of 9 do not hold them back. Each
  // click also moves the picture by stepX: 8 + 2 * 3 = 14.
  EXPECT_EQ(ShownFrame, 2);
  EXPECT_EQ(PosX, 14);
  EXPECT_EQ(client(14, 8, 1, 1), (Picture{"Y"}));
}

TEST_F(AnimationWindowTest, ThePlayerIgnoresClicksInStopMode) {
  makePlainFrames("RBY");
  Sequence.cycleDelay = 9;
  open();
  clickClient(30, 30);
  clickClient(30, 30, w16::automation::Right);
  EXPECT_EQ(ShownFrame, 0);
}

// The press stops the timer itself, so the four ticks under the held button are lost, not saved
// up: three ticks after the release the frame is 3, not 7.
TEST_F(AnimationWindowTest, ThePreviewPausesWhileAButtonIsHeld) {
  useEngineProgram(EngineProgram::Editor);
  makePlainFrames("RRRRRRRRRRRR");
  open();
  POINT p = screenPoint(30, 30);
  w16::automation::mouseDown(p.x, p.y);
  ticks(4);
  EXPECT_EQ(ShownFrame, 0);
  EXPECT_EQ(AnimTimer, 0);
  w16::automation::mouseUp(p.x, p.y);
  ticks(3);
  EXPECT_EQ(ShownFrame, 3);
}

TEST_F(AnimationWindowTest, ClosingFromTheSystemMenuLoadsAndStartsNothing) {
  makePlainFrames("R");
  // A program with a continue mode is set so that closing has something to cancel. Both flags must
  // be cleared, or the end of this animation could lead on to another.
  useProgram({step(0)}, continueMode::startProgram);
  open();
  SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(Sequence.playFlags & (playFlag::useCycleProgram | playFlag::continueMode), 0);
  EXPECT_FALSE(AnimationWindow);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE)) << "the player's loop ends";
  EXPECT_EQ(msg.wParam, 0);
}

TEST_F(AnimationWindowTest, MinimiseAndRestoreResumeTheProgramAtTheSameStep) {
  makePlainFrames("RBYW");
  useProgram({step(0), step(1), step(2), step(3)});
  open();
  ticks(2);
  // The first tick runs step 0 and the second step 1, so two ticks leave the index at 1.
  ASSERT_EQ(StepIndex, 1);
  SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(hwnd));
  // Minimising unlocks the program's memory and clears the pointer into it. StepIndex is what
  // survives, and after the restore CurrentStep is set from it again, here to CycleSteps + 1.
  EXPECT_FALSE(cycleProgramLocked());
  EXPECT_FALSE(CurrentStep);
  ticks(5);
  EXPECT_EQ(StepIndex, 1);
  SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  w16::automation::runUntilIdle();
  EXPECT_FALSE(IsIconic(hwnd));
  ASSERT_TRUE(CurrentStep);
  EXPECT_EQ(CurrentStep - CycleSteps, 1);
  ticks(1);
  EXPECT_EQ(StepIndex, 2);
  EXPECT_EQ(client(8, 8, 1, 1), (Picture{"Y"}));
}

TEST_F(AnimationWindowTest, MinimisedTheFrameCycleStands) {
  makePlainFrames("RRRRRRRRRRRR");
  open();
  ticks(2);
  SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ticks(5);
  // The five ticks while minimised do not count, so one tick after the restore shows frame 3, not
  // 8.
  EXPECT_EQ(ShownFrame, 2);
  SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  ticks(1);
  EXPECT_EQ(ShownFrame, 3);
}

}  // namespace

namespace {

// For an item that is not in the menu GetMenuState returns -1, which has all bits set, so this
// gives true for a missing item too. A false result therefore also proves that the item exists.
bool grayed(HMENU menu, UINT command) { return GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED; }

struct MenuCase {
  const char* name;
  EngineProgram program;
  bool saver;
  bool maximizeEnabled;
  bool information;
  bool password;
};

class SystemMenuTest : public AnimationWindowTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(SystemMenuTest, ItemsAsTheProgramAndModeNeed) {
  const auto& c = GetParam();
  useEngineProgram(c.program);
  // Set before open() so that the window starts in this mode. It is a global, and the end of the
  // test puts it back for the tests that follow.
  SaverMode = c.saver;
  makePlainFrames("R");
  open();
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  ASSERT_TRUE(menu);
  EXPECT_FALSE(grayed(menu, SC_MINIMIZE));
  EXPECT_FALSE(grayed(menu, SC_CLOSE));
  EXPECT_TRUE(grayed(menu, SC_RESTORE));
  EXPECT_TRUE(grayed(menu, SC_SIZE));
  EXPECT_EQ(grayed(menu, SC_MAXIMIZE), !c.maximizeEnabled);
  EXPECT_EQ(GetMenuState(menu, IDM_INFORMATION, MF_BYCOMMAND) != UINT(-1), c.information);
  EXPECT_EQ(GetMenuState(menu, IDM_PASSWORD, MF_BYCOMMAND) != UINT(-1), c.password);

  // Minimise and Restore trade places: whichever matches the window's present state is greyed.
  SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(grayed(menu, SC_MINIMIZE));
  EXPECT_FALSE(grayed(menu, SC_RESTORE));
  SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  w16::automation::runUntilIdle();
  EXPECT_FALSE(grayed(menu, SC_MINIMIZE));
  EXPECT_TRUE(grayed(menu, SC_RESTORE));
  SaverMode = FALSE;
}

INSTANTIATE_TEST_SUITE_P(
    Menu, SystemMenuTest,
    ::testing::Values(MenuCase{"Player", EngineProgram::Player, false, false, true, false},
                      MenuCase{"Saver", EngineProgram::Player, true, true, true, true},
                      MenuCase{"Editor", EngineProgram::Editor, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationWindowTest, ThePlayersNormalWindowIgnoresMaximize) {
  makePlainFrames("R");
  open();
  // Sent straight to the window, past the greyed menu item, so the window procedure itself has to
  // refuse it.
  SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  w16::automation::runUntilIdle();
  EXPECT_FALSE(IsZoomed(hwnd));
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, ClientWidth);
}

TEST_F(AnimationWindowTest, InformationRunsTheAboutBoxAndClearsMenuOpen) {
  makePlainFrames("R");
  int shown = 0;
  EngineProgramHooks.aboutDialog = [&](HWND owner) {
    EXPECT_EQ(owner, hwnd);
    ++shown;
  };
  open();
  // Set by hand, as if the item had been picked from an open menu. The command must clear it, or
  // the program would go on treating the mouse button as not pressed.
  MenuOpen = TRUE;
  SendMessage(hwnd, WM_SYSCOMMAND, IDM_INFORMATION, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(MenuOpen);
}

}  // namespace

namespace {

struct ScreenTransparencyCase {
  const char* name;
  bool buffered;
  Picture frame;
  Picture shown;  // the picture's place on the screen over green
};

class ScreenTransparencyTest : public AnimationWindowTest,
                               public ::testing::WithParamInterface<ScreenTransparencyCase> {};

TEST_P(ScreenTransparencyTest, WhatOfTheFrameReachesTheScreen) {
  const auto& c = GetParam();
  Sequence.buildInMemory = c.buffered;
  makeFrames({c.frame});
  open();
  EXPECT_EQ(client(8, 8, 3, 3), c.shown);
  ticks(2);  // drawn again by the tick's method
  EXPECT_EQ(client(8, 8, 3, 3), c.shown);
}

// With the buffer, white pixels let the green through, even when the whole frame is white. Drawn
// directly, the frame replaces the background, white included.
INSTANTIATE_TEST_SUITE_P(
    Screen, ScreenTransparencyTest,
    ::testing::Values(
        ScreenTransparencyCase{"AllWhiteBuffered", true, {"WWW", "WWW", "WWW"}, {"GGG", "GGG", "GGG"}},
        ScreenTransparencyCase{"AllWhiteDirect", false, {"WWW", "WWW", "WWW"}, {"WWW", "WWW", "WWW"}},
        ScreenTransparencyCase{"WhiteCentreBuffered", true, {"KKK", "KWK", "KKK"}, {"KKK", "KGK", "KKK"}},
        ScreenTransparencyCase{"WhiteCentreDirect", false, {"KKK", "KWK", "KKK"}, {"KKK", "KWK", "KKK"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MenuSelectCase {
  EngineProgram program;
  WORD flags;
  BOOL menuOpen;
};

class MenuSelectTest : public AnimationWindowTest, public ::testing::WithParamInterface<MenuSelectCase> {};

TEST_P(MenuSelectTest, ThePlayerNotesAnOpenMenu) {
  useEngineProgram(GetParam().program);
  makePlainFrames("R");
  open();
  // The flags travel in the low word of lParam, as in 16-bit Windows. A value of 0xFFFF there
  // reports a closed menu; with any of the other values the player sets MenuOpen, while the editor
  // leaves it FALSE.
  SendMessage(hwnd, WM_MENUSELECT, SC_CLOSE, MAKELPARAM(GetParam().flags, 0x10));
  EXPECT_EQ(MenuOpen, GetParam().menuOpen);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuSelectTest,
                         ::testing::Values(MenuSelectCase{EngineProgram::Player, 0x2000, TRUE},
                                           MenuSelectCase{EngineProgram::Player, 0x0000, TRUE},
                                           MenuSelectCase{EngineProgram::Player, 0xFFFF, FALSE},
                                           MenuSelectCase{EngineProgram::Editor, 0x2000, FALSE}));

TEST_F(AnimationWindowTest, AnOpenMenuHidesTheButtonFromTheProgram) {
  makePlainFrames("RB");
  // Step 0 branches to step 2 while the left button is down. The second tick would then leave
  // StepIndex at 2, and 1 shows that the program simply went on.
  useProgram({step(0, 0, branchKind::leftPressed, 0, 0, 2), step(1), step(0)});
  open();
  ticks(1);
  MenuOpen = TRUE;
  POINT p = screenPoint(30, 30);
  w16::automation::mouseDown(p.x, p.y);
  w16::automation::runUntilIdle();
  MenuOpen = TRUE;  // a click in the client area does not close a menu here
  ticks(1);
  EXPECT_EQ(StepIndex, 1) << "not branched: the button counts as not pressed";
  w16::automation::mouseUp(p.x, p.y);
  w16::automation::runUntilIdle();
}

}  // namespace

namespace {

TEST_F(AnimationWindowTest, WithoutABufferTheWindowDrawsDirectly) {
  makePlainFrames("RB");
  Sequence.windowHeight = 0;  // a buffer of no height cannot be made
  Sequence.stepY = 0;
  Sequence.stepX = 2;
  open();
  // The setting still asks for the buffer; it is the missing AnimationBuffer that makes the
  // drawing fall back to the direct method.
  EXPECT_EQ(Sequence.buildInMemory, 1);
  EXPECT_FALSE(AnimationBuffer);
  ticks(3);
  // Three ticks over two frames end on frame 1, and the place is 8 + 3 * 2 = 14.
  EXPECT_EQ(ShownFrame, 1);
  EXPECT_EQ(DrawnX, 14) << "drawn by drawDirect, the only method without a buffer";
}

}  // namespace
