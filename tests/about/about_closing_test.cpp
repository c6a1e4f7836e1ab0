// Running the box modally: what closes it, and the start-up form.
#include "about_fixture.h"

namespace {

// Runs the About box modally and checks what ends it. showAboutBox returns only once the box has
// closed, so keys and timed callbacks are set up before the call and take effect while it runs.
// The callbacks leave their findings in captured locals, which are checked afterwards.
struct CloseCase {
  const char* name;
  void (*input)(HWND dialog);
};

const CloseCase CloseCases[] = {
    {"Enter", [](HWND) { w16::automation::key(VK_RETURN); }},
    {"LeftClick",
     [](HWND dialog) {
       POINT p{100, 100};
       ClientToScreen(dialog, &p);
       w16::automation::click(p.x, p.y);
     }},
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class AboutClosing : public AboutTest, public ::testing::WithParamInterface<CloseCase> {};

HWND aboutWindow() { return GetActiveWindow(); }

}  // namespace

TEST_P(AboutClosing, EscapeIsIgnoredThenTheInputCloses) {
  bool openAfterEscape = false;
  w16::automation::key(VK_ESCAPE);
  w16::automation::at(300, [&] {
    // Had Escape closed the box, this would stay false and the test would fail.
    openAfterEscape = IsWindowVisible(aboutWindow()) && AboutTimer != 0;
    GetParam().input(aboutWindow());
  });
  EXPECT_EQ(showAboutBox(HINSTANCE(), HWND()), 1);
  EXPECT_TRUE(openAfterEscape);
  EXPECT_EQ(AboutTimer, 0u);  // killed on closing
}

INSTANTIATE_TEST_SUITE_P(Inputs, AboutClosing, ::testing::ValuesIn(CloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutTest, StartupFormClosesItselfAfter29TicksWithTheBallAtRest) {
  int wrongWhileOpen = -1;
  int stepWhileOpen = -1;
  // 551 ms, just after the tenth tick is due.
  w16::automation::at(TickMs * 10 + 1, [&] {
    // The fixture's pixel helpers read through this handle.
    dialog = aboutWindow();
    wrongWhileOpen = wrongInBallColumn(BallRestY);
    stepWhileOpen = BallStep;
  });
  const DWORD start = w16::automation::now();
  EXPECT_EQ(showAboutBox(HINSTANCE(), HWND(), StartupForm), 1);
  const DWORD elapsed = w16::automation::now() - start;
  dialog = HWND();
  EXPECT_EQ(wrongWhileOpen, 0);
  EXPECT_EQ(stepWhileOpen, 0);
  EXPECT_EQ(SplashTicks, -1);
  // The 29th tick falls at 29 * 55 = 1595 ms, between the limits of 1540 and 1650.
  EXPECT_GT(elapsed, 28 * TickMs);
  EXPECT_LE(elapsed, 30 * TickMs);
}
