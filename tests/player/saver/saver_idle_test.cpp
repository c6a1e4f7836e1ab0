// Waiting as an icon: the idle count, and the ways the show begins.
#include "saver_fixture.h"

// Lets the icon wait, either by timer messages sent straight to the window or by the backend's
// clock and input, and reads IdleTicks, SaverActive and MenuOpen back. The show begins when the
// count passes IdleLimit or when the icon is opened; an open menu holds the count where it is.
// Each test starts from the iconic window of the fixture's SetUp.
TEST_F(SaverTest, StartsAsAnIconCountingIdleTicks) {
  EXPECT_TRUE(IsIconic(hwnd));
  // The fixture's saverDelay of 30 gives this limit, 17 x 30.
  EXPECT_EQ(IdleLimit, 510u);
  EXPECT_GT(AnimTimer, 0);
  idleTicks(3);
  EXPECT_EQ(IdleTicks, 3u);
  EXPECT_FALSE(SaverActive);
}

TEST_F(SaverTest, Delay30ShowsAfter511TicksWithTheCursorHidden) {
  // Tick 510 only reaches the limit; the show needs a count beyond it, which tick 511 brings.
  idleTicks(510);
  EXPECT_FALSE(SaverActive);
  EXPECT_TRUE(IsIconic(hwnd));
  EXPECT_GE(cursorCount(), 0);
  idleTicks(1);
  EXPECT_TRUE(SaverActive);
  EXPECT_TRUE(IsZoomed(hwnd));
  // Windows hides the cursor while its show count is below zero.
  EXPECT_LT(cursorCount(), 0);
  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_GE(r.right, Screen);
  EXPECT_GE(r.bottom, ScreenH);
}

TEST_F(SaverTest, DelayZeroShowsAtTheFirstTick) {
  // Set directly, because the window already exists and its limit has been worked out from the
  // delay.
  IdleLimit = 0;
  idleTicks(1);
  EXPECT_TRUE(SaverActive);
}

TEST_F(SaverTest, TheRealTimerCountsWhileTheSaverWaits) {
  w16::automation::runFor(10 * TickMs);
  // 10 x 55 ms is ten ticks; one more or less is allowed for where the timer stands when the run
  // begins.
  EXPECT_GE(IdleTicks, 9u);
  EXPECT_LE(IdleTicks, 11u);
  moveTo({5, 5});
  run();
  EXPECT_EQ(IdleTicks, 0u);
}

TEST_F(SaverTest, AnOpenMenuStopsTheIdleCount) {
  idleTicks(4);
  // Stands for opening the system menu; flags of 0xFFFF with a null menu, sent below, are how
  // Windows reports that a menu has closed.
  SendMessage(hwnd, WM_MENUSELECT, SC_MOVE, MAKELPARAM(MF_SYSMENU, 0));
  idleTicks(20);
  EXPECT_EQ(IdleTicks, 4u);
  SendMessage(hwnd, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
  idleTicks(2);
  // The count goes on from 4 and does not start over.
  EXPECT_EQ(IdleTicks, 6u);
}

TEST_F(SaverTest, MaximizeAndOpeningTheIconShowTheSaver) {
  SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(SaverActive);
  EXPECT_TRUE(IsZoomed(hwnd));
  EXPECT_LT(cursorCount(), 0);
}

TEST_F(SaverTest, OpeningTheIconByHandHidesTheCursorAndOpens) {
  moveTo({50, 60});
  run();
  EXPECT_EQ(SendMessage(hwnd, WM_QUERYOPEN, 0, 0), 1);
  EXPECT_TRUE(SaverActive);
  EXPECT_EQ(SavedCursorPos.x, 50);
  EXPECT_EQ(SavedCursorPos.y, 60);
  EXPECT_LT(cursorCount(), 0);
}

TEST_F(SaverTest, ShownSaverPlaysInsteadOfCounting) {
  // Gives the picture a step to the right, without which PosX need not grow.
  MoveX = 4;
  showAt({100, 100});
  const DWORD counted = IdleTicks;
  const i16 x = PosX;
  for (int i = 0; i < 40; ++i) w16::automation::runFor(TickMs);
  EXPECT_EQ(IdleTicks, counted);
  EXPECT_GT(PosX, x);  // the picture moves across the screen
  w16::automation::saveScreenshot("saver_full_screen.png");
}

TEST_F(SaverTest, TheOpenSystemMenuStopsTheIdleCount) {
  using namespace w16::automation;
  DWORD whenOpened = 0, later = 0;
  BOOL menuWasOpen = FALSE;
  idleTicks(3);
  key(VK_SPACE, Alt);  // system keys are no activity
  at(now() + 5 * TickMs, [&] {
    whenOpened = IdleTicks;
    menuWasOpen = MenuOpen;
  });
  at(now() + 15 * TickMs, [&] { later = IdleTicks; });
  key(VK_ESCAPE);
  // Long enough for both callbacks, at ticks 5 and 15, which write to this test's locals by
  // reference.
  w16::automation::runFor(20 * TickMs);
  EXPECT_TRUE(menuWasOpen);
  EXPECT_EQ(whenOpened, 3u);
  EXPECT_EQ(later, 3u);
  EXPECT_FALSE(MenuOpen);
  EXPECT_GT(IdleTicks, 0u);  // counting again after the menu closed
}

TEST_F(SaverTest, DoubleClickingTheIconOpensTheShow) {
  RECT icon;
  GetWindowRect(hwnd, &icon);
  w16::automation::doubleClick((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
  run();
  EXPECT_TRUE(SaverActive);
  EXPECT_TRUE(IsZoomed(hwnd));  // as it was made
  EXPECT_LT(cursorCount(), 0);
}
