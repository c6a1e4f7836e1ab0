// The saver window's own system menu items.
#include "about/about.h"
#include "saver_fixture.h"

// Checks the last three items of the saver window's system menu by position, and that the
// Information command suspends the animation timer while the about box is up and restarts it
// afterwards.
TEST_F(SaverTest, SystemMenuEndsWithPasswordSeparatorAndInformation) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  const int count = GetMenuItemCount(menu);
  ASSERT_GE(count, 3);
  char text[32] = {};
  EXPECT_EQ(GetMenuItemID(menu, count - 3), IDM_PASSWORD);
  GetMenuString(menu, IDM_PASSWORD, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Password");
  EXPECT_TRUE(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(menu, count - 1), IDM_INFORMATION);
  GetMenuString(menu, IDM_INFORMATION, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Information...");
}

TEST_F(SaverTest, InformationShowsTheAboutBoxWithTheTimerSuspended) {
  int timerMeanwhile = 0;
  bool aboutShown = false;
  // Queued before the command is sent, because SendMessage does not return until the box closes,
  // and the Return key here closes it.
  w16::automation::callback([&] {
    timerMeanwhile = AnimTimer;
    aboutShown = AboutTimer != 0;
    w16::automation::key(VK_RETURN);
  });
  SendMessage(hwnd, WM_SYSCOMMAND, IDM_INFORMATION, 0);
  EXPECT_TRUE(aboutShown);
  EXPECT_EQ(timerMeanwhile, -1);
  EXPECT_GT(AnimTimer, 0);
  EXPECT_FALSE(MenuOpen);
}
