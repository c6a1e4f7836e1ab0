// Mouse and keyboard messages: targets, parameters, double clicks, capture,
// the journal and keyboard hooks, the cursor's display count.
#include "user/backend.h"
#include "user/window_internal.h"
#include "user_fixture.h"

namespace {

using namespace w16::automation;

// Each test queues synthetic mouse or key input, lets runUntilIdle deliver it, and then checks the
// logged messages, the key state or the windows themselves. Two popups with a gap between them, x
// 0 to 100 and x 200 to 300, let a screen point alone decide which window is hit. The log is
// cleared once they have settled, so counts start after the creation messages. Key tests set the
// focus before they type, and the hook tests keep what they record and the next hook in variables
// outside the class.
class Input : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    left = createLogged(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    right = createLogged(WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
    runUntilIdle();
    clearLog();
  }
  HWND left, right;
};

TEST_F(Input, MouseMessagesCarryClientCoordinatesAndKeyFlags) {
  // The popup has no frame and sits at the screen's origin, so the child starts at screen (10, 20)
  // and a press at (15, 30) is (5, 10) in its client area.
  HWND child = createLogged(WS_CHILD | WS_VISIBLE, 10, 20, 50, 50, left);
  runUntilIdle();
  clearLog();
  keyDown(VK_SHIFT);
  mouseDown(15, 30);
  runUntilIdle();
  auto downs = logged(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].hwnd, child);
  EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 5);
  EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 10);
  EXPECT_EQ(downs[0].wParam, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(GetFocus(), left);  // the click activated the popup
}

TEST_F(Input, MouseMoveOnlyWhenThePositionChanges) {
  mouseMove(10, 10);
  mouseMove(10, 10);
  runUntilIdle();
  // The queue is empty by now, so this repeat is dropped by comparing positions, not by merging
  // with a waiting move.
  mouseMove(10, 10);
  runUntilIdle();
  EXPECT_EQ(logged(WM_MOUSEMOVE).size(), 1u);
  SetCursorPos(20, 20);  // a real move
  runUntilIdle();
  EXPECT_EQ(logged(WM_MOUSEMOVE).size(), 2u);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 20);
}

// Both windows get the same two quick clicks: "Logger" logs two plain presses, "LoggerDbl" one
// press and then one double click in place of the second.
TEST_F(Input, DoubleClicksOnlyForClassesThatAskForThem) {
  HWND dbl = createLogged(WS_POPUP | WS_VISIBLE, 0, 200, 100, 100, HWND(), 0, "LoggerDbl");
  runUntilIdle();
  doubleClick(50, 50);   // "Logger"
  doubleClick(50, 250);  // "LoggerDbl"
  runUntilIdle();
  auto downsOf = [&](HWND h, UINT m) {
    int n = 0;
    for (const auto& l : logged(m)) n += l.hwnd == h;
    return n;
  };
  EXPECT_EQ(downsOf(left, WM_LBUTTONDOWN), 2);
  EXPECT_EQ(downsOf(left, WM_LBUTTONDBLCLK), 0);
  EXPECT_EQ(downsOf(dbl, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(downsOf(dbl, WM_LBUTTONDBLCLK), 1);
}

TEST_F(Input, SlowSecondClickIsNoDoubleClick) {
  HWND dbl = createLogged(WS_POPUP | WS_VISIBLE, 0, 200, 100, 100, HWND(), 0, "LoggerDbl");
  runUntilIdle();
  click(50, 250);
  runUntilIdle();
  // The first click is delivered before the clock moves, and the second is at the same point, so
  // only the elapsed time can keep them from pairing.
  advanceClock(GetDoubleClickTime() + 1);
  click(50, 250);
  runUntilIdle();
  EXPECT_TRUE(logged(WM_LBUTTONDBLCLK).empty());
  (void)dbl;
}

TEST_F(Input, CaptureRoutesMouseMessagesToItsWindow) {
  SetCapture(left);
  click(250, 50);  // over the right window
  runUntilIdle();
  ASSERT_EQ(logged(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(logged(WM_LBUTTONDOWN)[0].hwnd, left);
  // The capturing window starts at x 0, so 250 arrives unchanged although it lies outside the
  // window's width of 100.
  EXPECT_EQ(GET_X_LPARAM(logged(WM_LBUTTONDOWN)[0].lParam), 250);
  ReleaseCapture();
  click(250, 50);
  runUntilIdle();
  EXPECT_EQ(logged(WM_LBUTTONDOWN).back().hwnd, right);
}

TEST_F(Input, KeyDataHasRepeatPreviousStateAndTransitionBits) {
  SetFocus(left);
  keyDown('A');
  keyDown('A');  // held: the host repeats
  keyUp('A');
  runUntilIdle();
  auto downs = logged(WM_KEYDOWN);
  auto ups = logged(WM_KEYUP);
  ASSERT_EQ(downs.size(), 2u);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(downs[0].lParam & 0xFFFF, 1);
  // Bit 30 says the key was already down and bit 31 that it is being released, so the pair reads 0
  // for a first press, 1 for a repeat and 3 for a release.
  EXPECT_EQ((downs[0].lParam >> 30) & 3, 0);
  EXPECT_EQ((downs[1].lParam >> 30) & 3, 1);
  EXPECT_EQ((DWORD(ups[0].lParam) >> 30) & 3, 3u);
  EXPECT_EQ(((downs[0].lParam >> 16) & 0xFF), 0x1E);  // the scan code of A
}

TEST_F(Input, AltCombinationsAreSystemKeysAndTranslateGivesCharacters) {
  SetFocus(left);
  key('X', Alt);
  type("hI");
  MSG msg;
  std::vector<UINT> seen;
  std::string chars;
  // The loop is written out to record every message in order; the characters TranslateMessage
  // makes are queued and come round on a later pass.
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    seen.push_back(msg.message);
    if (msg.message == WM_CHAR) chars += char(msg.wParam);
    TranslateMessage(&msg);
    // Default handling of these two can enter menu mode, which would take the keys still waiting.
    if (msg.message != WM_SYSKEYDOWN && msg.message != WM_SYSCHAR) DispatchMessage(&msg);
  }
  EXPECT_EQ(chars, "hI");
  EXPECT_EQ(seen.front(), WM_SYSKEYDOWN);  // Alt itself
  EXPECT_NE(std::find(seen.begin(), seen.end(), WM_SYSCHAR), seen.end());
  EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
}

TEST_F(Input, GetKeyStateFollowsRetrievalAndAsyncStateFollowsInput) {
  SetFocus(left);
  w16::user::InputEvent e;
  e.kind = w16::user::InputEvent::Kind::KeyDown;
  e.virtualKey = VK_CONTROL;
  // Delivered directly with no message retrieved yet, so the two key states can be seen to differ;
  // a key that is down makes the value negative.
  w16::user::deliverInput(e);
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);  // not retrieved yet
  runUntilIdle();
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
}

// The low four bits of a system command's wParam are used by the system, so they are masked off
// before comparing.
bool keyMenuLogged(const std::vector<LoggedMessage>& commands) {
  return std::any_of(commands.begin(), commands.end(),
                     [](const LoggedMessage& m) { return (m.wParam & 0xFFF0) == SC_KEYMENU; });
}

// Alt+Tab away and back: the host moves the keyboard with Alt down, so this
// program sees only one half of each Alt stroke.
TEST_F(Input, AltHalfStrokesAcrossAFocusChangeFollowTheKeyStateButOpenNoMenu) {
  SetFocus(left);
  keyDown(VK_MENU);
  runUntilIdle();
  w16::user::keyChangedAcrossFocus(VK_MENU, false);  // released in the other program
  EXPECT_GE(GetAsyncKeyState(VK_MENU), 0);
  EXPECT_GE(GetKeyState(VK_MENU), 0);
  w16::user::keyChangedAcrossFocus(VK_MENU, true);  // pressed there, held on return
  EXPECT_LT(GetKeyState(VK_MENU), 0);
  keyUp(VK_MENU);
  runUntilIdle();
  EXPECT_FALSE(keyMenuLogged(logged(WM_SYSCOMMAND)));
  // One of each, from the keyDown and the keyUp above: the changes across the focus logged no
  // messages.
  EXPECT_TRUE(logged(WM_SYSKEYDOWN).size() == 1 && logged(WM_SYSKEYUP).size() == 1);

  key(VK_MENU);  // a whole Alt stroke here still opens the menu
  runUntilIdle();
  EXPECT_TRUE(keyMenuLogged(logged(WM_SYSCOMMAND)));
}

std::vector<EVENTMSG> Journal;
HOOKPROC NextJournal;
// A negative code must be passed on without being handled. The event is copied, so the journal
// does not depend on the hook's pointer later.
LRESULT RECORDER(int code, WPARAM wParam, LPARAM lParam) {
  if (code < 0) return DefHookProc(code, wParam, lParam, &NextJournal);
  if (auto* e = LParamToPtr<EVENTMSG>(lParam)) Journal.push_back(*e);
  return 0;
}

TEST_F(Input, JournalHookSeesEveryEventInOrder) {
  Journal.clear();
  NextJournal = SetWindowsHook(WH_JOURNALRECORD, RECORDER);
  mouseMove(30, 40);
  mouseDown(30, 40, Right);
  mouseUp(31, 40, Right);
  key(VK_F9);
  runUntilIdle();
  std::vector<UINT> kinds;
  for (const auto& e : Journal) kinds.push_back(e.message);
  // Each press and release comes with a move to its point.
  EXPECT_EQ(messageList(kinds), messageList({WM_MOUSEMOVE, WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_MOUSEMOVE,
                                             WM_RBUTTONUP, WM_KEYDOWN, WM_KEYUP}));
  // Entry 0 is the plain move, 1 to 4 are the right button's press and release with their moves,
  // and 5 and 6 are F9 down and up.
  EXPECT_EQ(Journal[0].paramL, 30u);
  EXPECT_EQ(Journal[0].paramH, 40u);
  EXPECT_EQ(Journal[5].paramL & 0xFF, UINT(VK_F9));
  EXPECT_TRUE(UnhookWindowsHook(WH_JOURNALRECORD, RECORDER));
  key(VK_F9);
  runUntilIdle();
  EXPECT_EQ(Journal.size(), 7u);
}

HOOKPROC NextKeyboard;
// A nonzero result discards the key, so neither its press nor its release reaches a window.
LRESULT SWALLOW_F2(int code, WPARAM vk, LPARAM data) {
  if (code >= 0 && vk == VK_F2) return 1;
  return DefHookProc(code, vk, data, &NextKeyboard);
}

TEST_F(Input, KeyboardHookCanDiscardKeys) {
  NextKeyboard = SetWindowsHook(WH_KEYBOARD, SWALLOW_F2);
  SetFocus(left);
  key(VK_F2);
  key(VK_F3);
  runUntilIdle();
  ASSERT_EQ(logged(WM_KEYDOWN).size(), 1u);
  EXPECT_EQ(logged(WM_KEYDOWN)[0].wParam, VK_F3);
  UnhookWindowsHook(WH_KEYBOARD, SWALLOW_F2);
}

// The count starts at 0 and each call returns the new value; the calls balance, leaving it at 0
// again.
TEST_F(Input, ShowCursorCountsItsDisplayCount) {
  const std::pair<BOOL, int> calls[] = {{FALSE, -1}, {FALSE, -2}, {TRUE, -1},
                                        {TRUE, 0},   {TRUE, 1},   {FALSE, 0}};
  for (auto [show, count] : calls) EXPECT_EQ(ShowCursor(show), count);
}

TEST_F(Input, ClickOnACaptionButtonMinimises) {
  HWND w = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200, 150);
  runUntilIdle();
  RECT r;
  GetWindowRect(w, &r);
  int f = GetSystemMetrics(SM_CXFRAME), b = GetSystemMetrics(SM_CXSIZE);
  // From the right edge, skip the frame and one whole button, then go half a button further to the
  // middle of the minimise button.
  click(r.right - f - b - b / 2, r.top + f + 5);
  runUntilIdle();
  EXPECT_TRUE(IsIconic(w));
  doubleClick(0, 0);  // nothing there but the desktop
  RECT icon;
  GetWindowRect(w, &icon);
  doubleClick(icon.left + 10, icon.top + 10);
  runUntilIdle();
  EXPECT_FALSE(IsIconic(w));
  EXPECT_FALSE(logged(WM_QUERYOPEN).empty());
}

TEST_F(Input, DraggingTheCaptionMovesTheWindow) {
  HWND w = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200, 150);
  runUntilIdle();
  // The drag goes 50 right and 20 down, so the corner moves from (300, 300) to (350, 320).
  mouseDown(400, 310);
  mouseMove(450, 330);
  mouseUp(450, 330);
  runUntilIdle();
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 350);
  EXPECT_EQ(r.top, 320);
}

}  // namespace

namespace {

TEST_F(Input, DraggingTheThickFrameSizesTheWindow) {
  HWND w = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200, 150);
  runUntilIdle();
  clearLog();
  // The right and bottom edges, 500 and 450, are exclusive, so this is the last pixel inside.
  // Dragging it by (40, 20) turns 200 by 150 into 240 by 170.
  mouseDown(499, 449);  // the bottom-right corner
  mouseMove(539, 469);
  mouseUp(539, 469);
  runUntilIdle();
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.right - r.left, 240);
  EXPECT_EQ(r.bottom - r.top, 170);
  EXPECT_EQ(r.left, 300);
  EXPECT_FALSE(logged(WM_SIZE).empty());
}

}  // namespace

namespace {

TEST_F(Input, MovingByTheKeyboardAfterScMove) {
  HWND w = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200, 150);
  runUntilIdle();
  // The keys must be waiting before SC_MOVE is sent, because SendMessage returns only when the
  // move loop ends, here on Return. Each arrow moves 8 pixels: two to the right give 316, one down
  // gives 308.
  key(VK_RIGHT);
  key(VK_RIGHT);
  key(VK_DOWN);
  key(VK_RETURN);
  SendMessage(w, WM_SYSCOMMAND, SC_MOVE, 0);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 316);
  EXPECT_EQ(r.top, 308);
}

}  // namespace

namespace {

TEST_F(Input, AButtonNeverReleasedOnTheCaptionOrAButtonEndsTheTrackingWhenNoInputCanCome) {
  HWND w = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 200, 150);
  SetTimer(w, 1, 55, nullptr);  // ticks alone would keep a tracking loop alive
  runUntilIdle();
  int f = GetSystemMetrics(SM_CXFRAME), b = GetSystemMetrics(SM_CXSIZE);
  // First the caption, then the middle of the minimise button. No release follows either press, so
  // runUntilIdle returning at all is part of the test.
  for (POINT p : {POINT{400, 310}, POINT{500 - f - b - b / 2, 300 + f + 5}}) {
    mouseDown(p.x, p.y);
    runUntilIdle();
  }
  RECT r;
  GetWindowRect(w, &r);
  // Abandoned tracking has no effect: the window has neither moved nor been minimised.
  EXPECT_EQ(r.left, 300);
  EXPECT_FALSE(IsIconic(w));
}

}  // namespace
