// The automation queue drives nested modal loops; scripts parse or are
// refused with the line that is wrong.
#include "backend/script.h"
#include "user/window_internal.h"
#include "user_fixture.h"

namespace {

using namespace w16::automation;

class Automation : public UserTest {};

TEST_F(Automation, CallbacksRunInsideNestedModalLoops) {
  HWND w = createLogged(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  bool outerDone = false, innerDone = false, innerRan = false;
  callback([&] {
    // The click is queued ahead of the callback that sets innerDone, so the inner loop has to
    // deliver it before it can end. The log is read before outerDone is set, while the outer loop
    // is still inside this callback.
    click(10, 10);  // input for the inner loop
    callback([&] { innerDone = true; });
    w16::user::runModalLoop([&] { return innerDone; });
    innerRan = !logged(WM_LBUTTONDOWN).empty();
    outerDone = true;
  });
  EXPECT_TRUE(w16::user::runModalLoop([&] { return outerDone; }));
  EXPECT_TRUE(innerRan);
  (void)w;
}

TEST_F(Automation, TimedItemsWaitForTheirTimeWhileTimersTick) {
  HWND w = createLogged(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  SetTimer(w, 1, 55, nullptr);
  DWORD ranAt = 0;
  // Time 300 lies between the timer ticks at 275 and 330, so the clock has to stop at the item's
  // own time and not just at ticks.
  at(300, [&] { ranAt = now(); });
  runFor(400);
  EXPECT_EQ(ranAt, 300u);
  // Ticks fall at 55, 110, 165, 220, 275, 330 and 385; the next one, at 440, is past the 400 that
  // were run.
  EXPECT_EQ(logged(WM_TIMER).size(), 7u);
}

TEST_F(Automation, WaitingForInputThatNeverComesIsAnError) {
  MSG msg;
  // With nothing queued and no timer set, no message can arrive, so the call must throw where it
  // would otherwise block the test run for good.
  EXPECT_THROW(GetMessage(&msg, HWND(), 0, 0), std::runtime_error);
}

TEST_F(Automation, ScreenshotsAreWritten) {
  createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100);
  runUntilIdle();
  std::string path = testing::TempDir() + "automation_screen.png";
  EXPECT_TRUE(saveScreenshot(path));
  EXPECT_FALSE(saveScreenshot("/nonexistent-folder/screen.png"));
}

TEST_F(Automation, ScriptLinesParseOrAreRefused) {
  // Each pair is a script and the error it must give, empty when it parses. Line numbers count
  // from 1. The time 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits and pass as a valid
  // time if overflow went unchecked.
  const std::pair<const char*, const char*> cases[] = {
      {"at 500 move 120 80   # comment\n", ""},
      {"at 600 down left 120 80\nat 610 up left 120 80\n", ""},
      {"at 700 click right 300 200\nat 710 dblclick middle 1 2\n", ""},
      {"at 800 key F9\nat 810 key ctrl+g\nat 820 key shift+delete\nat 830 keydown alt\n", ""},
      {"at 900 type Hello world\nat 1000 screenshot out.png\nat 5000 quit\n", ""},
      {"\n# only a comment\n", ""},
      {"at 10 move 1\n", "line 1: move needs X Y"},
      {"at 10 move 1 2\nat x quit\n", "line 2: expected a time in milliseconds after \"at\""},
      {"at 4294967297 quit\n", "line 1: expected a time in milliseconds after \"at\""},
      {"quit\n", "line 1: expected \"at TIME COMMAND\""},
      {"at 5 key F13\n", "line 1: unknown key \"F13\""},
      {"at 5 key hyper+a\n", "line 1: unknown key \"hyper+a\""},
      {"at 5 click up 1 2\n", "line 1: click needs left, right or middle and X Y"},
      {"at 5 screenshot out.gif\n", "line 1: screenshot needs a path ending in .png or .bmp"},
      {"at 5 jump\n", "line 1: unknown command \"jump\""},
      {"at 5 quit now\n", "line 1: unexpected \"now\" after the command"},
  };
  for (auto [text, error] : cases) EXPECT_EQ(w16::backend::parseScript(text).error, error) << text;
  // Index 3 is the script with four key commands, so a new case must go after it or this index
  // must change.
  EXPECT_EQ(w16::backend::parseScript(cases[3].first).commands.size(), 4u);
}

TEST_F(Automation, ScriptKeysAndTypingArriveAsMessages) {
  HWND w = createLogged(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  SetFocus(w);
  auto script = w16::backend::parseScript("at 0 key ctrl+g\nat 0 type Ab\n");
  ASSERT_TRUE(script.error.empty());
  // The actions are run directly, so the script's times play no part here. They only queue input:
  // the handler is set afterwards and still sees every character once runUntilIdle delivers them.
  for (auto& c : script.commands) c.action();
  std::string chars;
  handler = [&](HWND, UINT m, WPARAM wp, LPARAM) -> LRESULT {
    if (m == WM_CHAR) chars += char(wp);
    return kDefault;
  };
  runUntilIdle();
  // Ctrl+G arrives as character 7, G being the seventh letter. The literal is split because A and
  // b are hex digits and would otherwise be read as part of the \x escape.
  EXPECT_EQ(chars,
            "\x07"
            "Ab");
}

}  // namespace
