// The classic message order of a window's life, operation by operation.
#include "user_fixture.h"

namespace {

// Compares the messages a logging window receives with the classic list, in order, for each
// operation. A table of steps takes one window from showing to destruction; every step starts from
// the state the step before left and with an empty log, so the steps cannot be reordered or run
// alone. The other tests cover creation that shows the window at once, the order of destruction
// for parent and child, and a creation that is refused.
struct Step {
  const char* what;
  std::function<void(HWND)> action;
  std::vector<UINT> expected;
};

class MessageSequence : public UserTest {};

TEST_F(MessageSequence, LifeOfAnOverlappedWindow) {
  HWND hwnd = createLogged(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
  ASSERT_TRUE(hwnd);
  EXPECT_EQ(messageList(messages()), messageList({WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}));
  // Each list holds only what really changes. The size step keeps the position 10, 10 and gets no
  // WM_MOVE; the move step keeps 320 by 240 and gets neither WM_NCCALCSIZE nor WM_SIZE.
  const Step steps[] = {
      {"show",
       [](HWND h) { ShowWindow(h, SW_SHOWNORMAL); },
       {WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_QUERYNEWPALETTE,
        WM_NCPAINT, WM_SIZE, WM_MOVE}},
      {"update", [](HWND h) { UpdateWindow(h); }, {WM_PAINT, WM_ERASEBKGND}},
      {"size", [](HWND h) { MoveWindow(h, 10, 10, 320, 240, TRUE); }, {WM_NCCALCSIZE, WM_NCPAINT, WM_SIZE}},
      {"move", [](HWND h) { MoveWindow(h, 40, 30, 320, 240, TRUE); }, {WM_NCPAINT, WM_MOVE}},
      {"minimise",
       [](HWND h) { SendMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0); },
       {WM_SYSCOMMAND, WM_NCCALCSIZE, WM_KILLFOCUS, WM_SIZE, WM_MOVE}},
      {"paint the icon", [](HWND) { w16::automation::runUntilIdle(); }, {WM_PAINT, WM_ICONERASEBKGND}},
      {"restore",
       [](HWND h) { SendMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0); },
       {WM_SYSCOMMAND, WM_QUERYOPEN, WM_NCCALCSIZE, WM_SETFOCUS, WM_NCPAINT, WM_SIZE, WM_MOVE}},
      {"maximise",
       [](HWND h) { ShowWindow(h, SW_SHOWMAXIMIZED); },
       {WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_NCPAINT, WM_SIZE, WM_MOVE}},
      {"destroy",
       [](HWND h) { DestroyWindow(h); },
       {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY}},
  };
  for (const Step& s : steps) {
    clearLog();
    s.action(hwnd);
    EXPECT_EQ(messageList(messages(hwnd)), messageList(s.expected)) << s.what;
  }
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(MessageSequence, VisibleAtCreationShowsInsideCreateWindow) {
  HWND hwnd = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  // The creation list and the "show" list of the test above, joined, all from one CreateWindow
  // call without running a message loop.
  EXPECT_EQ(messageList(messages(hwnd)),
            messageList({WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SHOWWINDOW,
                         WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_QUERYNEWPALETTE,
                         WM_NCPAINT, WM_SIZE, WM_MOVE}));
}

TEST_F(MessageSequence, ChildrenAreDestroyedBeforeTheirParent) {
  HWND parent = createLogged(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  HWND child = createLogged(WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, parent);
  // Sent for the creation of the child; it has to be checked before the log is cleared.
  EXPECT_EQ(logged(WM_PARENTNOTIFY).size(), 1u);
  clearLog();
  DestroyWindow(parent);
  std::vector<std::pair<HWND, UINT>> order;
  for (UINT m : {WM_DESTROY, WM_NCDESTROY})
    for (const auto& l : logged(m)) order.emplace_back(l.hwnd, l.message);
  // The position of a window's WM_DESTROY in the log. A window that got none yields the log's
  // size, so a child that was never told fails the comparison too.
  auto destroyOf = [&](HWND h) {
    auto all = logged(WM_DESTROY);
    return std::find_if(all.begin(), all.end(), [&](const LoggedMessage& l) { return l.hwnd == h; }) -
           all.begin();
  };
  EXPECT_LT(destroyOf(child), destroyOf(parent));
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(MessageSequence, CreateFailsWhenWmCreateAnswersMinusOne) {
  // Set before the window is made, because WM_CREATE arrives during creation. Other messages
  // answer kDefault and are handled as usual.
  handler = [](HWND, UINT m, WPARAM, LPARAM) -> LRESULT { return m == WM_CREATE ? -1 : kDefault; };
  EXPECT_FALSE(createLogged(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100));
  // The refused window is still taken down, so its last message is WM_NCDESTROY.
  EXPECT_EQ(messages().back(), WM_NCDESTROY);
}

}  // namespace
