// The queue's order: posted messages, then input, then WM_PAINT, then
// WM_TIMER; broadcasts reach every top-level window.
#include "user_fixture.h"

namespace {

class Queue : public UserTest {};

TEST_F(Queue, PostedBeforePaintBeforeTimer) {
  HWND w = createLogged(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  w16::automation::runUntilIdle();
  // The three messages are made ready in the reverse of the expected order, so the result shows
  // the queue's priority and not the order of arrival. The clock moves 60 ms, past the 55 ms
  // period, so the timer is already due when the queue runs.
  SetTimer(w, 1, 55, nullptr);
  w16::automation::advanceClock(60);
  InvalidateRect(w, nullptr, FALSE);
  PostMessage(w, WM_USER + 1, 7, 9);
  clearLog();
  w16::automation::runUntilIdle();
  EXPECT_EQ(messageList(messages(w)), messageList({WM_USER + 1, WM_PAINT, WM_TIMER}));
  EXPECT_EQ(logged(WM_USER + 1)[0].wParam, 7);
  // The virtual clock starts at 0 after the reset in SetUp, so the last message carries the 60 ms
  // advanced above.
  EXPECT_EQ(GetMessageTime(), 60u);
}

TEST_F(Queue, BroadcastReachesEveryTopLevelWindow) {
  HWND a = createLogged(WS_POPUP, 0, 0, 10, 10);
  HWND b = createLogged(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  // A child of a top-level window; the broadcast must stop at its parent.
  HWND child = createLogged(WS_CHILD, 0, 0, 10, 10, b);
  clearLog();
  EXPECT_TRUE(PostMessage(HWND_BROADCAST, WM_USER + 2, 0, 0));
  w16::automation::runUntilIdle();
  EXPECT_EQ(messages(a), std::vector<UINT>{WM_USER + 2});
  EXPECT_EQ(messages(b), std::vector<UINT>{WM_USER + 2});
  EXPECT_TRUE(messages(child).empty());
  // This handle names no window, so the post has to report failure.
  EXPECT_FALSE(PostMessage(HWND(WORD(0x7777)), WM_USER, 0, 0));
}

TEST_F(Queue, GetMessageFiltersByWindowAndRange) {
  HWND a = createLogged(WS_POPUP, 0, 0, 10, 10);
  HWND b = createLogged(WS_POPUP, 0, 0, 10, 10);
  PostMessage(a, WM_USER + 1, 0, 0);
  PostMessage(b, WM_USER + 2, 0, 0);
  PostMessage(b, WM_USER + 3, 0, 0);
  MSG msg;
  // PM_NOREMOVE leaves the message queued, and the range skips the older WM_USER + 2 of the same
  // window.
  ASSERT_TRUE(PeekMessage(&msg, b, WM_USER + 3, WM_USER + 3, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 3);
  // A range of 0, 0 means no message filter. The window filter still passes over the message for
  // the other window, though that was posted first.
  ASSERT_TRUE(GetMessage(&msg, b, 0, 0));
  EXPECT_EQ(msg.message, WM_USER + 2);
  ASSERT_TRUE(GetMessage(&msg, HWND(), 0, 0));
  EXPECT_EQ(msg.message, WM_USER + 1);
  PostQuitMessage(3);
  EXPECT_FALSE(GetMessage(&msg, HWND(), WM_USER, WM_USER));  // WM_QUIT passes any filter
  EXPECT_EQ(msg.wParam, 3);
}

TEST_F(Queue, InSendMessageOnlyInsideSendMessage) {
  HWND w = createLogged(WS_POPUP, 0, 0, 10, 10);
  std::vector<BOOL> seen;
  handler = [&](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
    // System messages are ignored, so the list holds one entry for the sent message and one for
    // the posted one, in that order.
    if (m >= WM_USER) seen.push_back(InSendMessage());
    return kDefault;
  };
  SendMessage(w, WM_USER, 0, 0);
  PostMessage(w, WM_USER, 0, 0);
  w16::automation::runUntilIdle();
  EXPECT_EQ(seen, (std::vector<BOOL>{TRUE, FALSE}));
}

}  // namespace
