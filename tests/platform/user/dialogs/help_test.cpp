// WinHelp: the index of a help file in a scrollable window, and quitting.
#include "dialog_fixture.h"
#include "platform/kernel/temp_tree.h"

namespace {

class HelpTest : public DialogTest {
 protected:
  HWND helpWindow() { return FindWindow("W16Help", nullptr); }
  TempTree tree{'Q'};
};

TEST_F(HelpTest, IndexOpensTheFileAndQuitClosesIt) {
  std::string text = "# Velumo\r\n\r\nPaint frames.\r\n";
  for (int i = 0; i < 80; ++i) text += "Line " + std::to_string(i) + "\r\n";
  tree.write("VELUMO/VELUMO.HLP", text);
  HWND owner = createOwner();
  EXPECT_TRUE(WinHelp(owner, "Q:\\VELUMO\\VELUMO.HLP", HELP_INDEX, 0));
  HWND help = helpWindow();
  ASSERT_TRUE(help);
  EXPECT_TRUE(IsWindowVisible(help));
  char title[64];
  GetWindowText(help, title, sizeof title);
  EXPECT_STREQ(title, "Help - Q:\\VELUMO\\VELUMO.HLP");
  int minPos, maxPos;
  GetScrollRange(help, SB_VERT, &minPos, &maxPos);
  EXPECT_GT(maxPos, 0);  // longer than the window: it scrolls
  SendMessage(help, WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_GT(GetScrollPos(help, SB_VERT), 0);
  EXPECT_TRUE(WinHelp(owner, "Q:\\VELUMO\\VELUMO.HLP", HELP_INDEX, 0));
  EXPECT_EQ(helpWindow(), help);  // the same window again, at the start
  EXPECT_EQ(GetScrollPos(help, SB_VERT), 0);
  EXPECT_TRUE(WinHelp(owner, nullptr, HELP_QUIT, 0));
  EXPECT_FALSE(IsWindow(help));
}

TEST_F(HelpTest, AMissingFileOpensNothing) {
  EXPECT_FALSE(WinHelp(HWND(), "Q:\\NOWHERE\\NONE.HLP", HELP_INDEX, 0));
  EXPECT_FALSE(helpWindow());
}

}  // namespace
