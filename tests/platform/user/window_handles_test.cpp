// Window handles come from a handle table: a destroyed window's handle is
// refused even once another window took its slot, the table can fill up and
// empty again, walks over all windows go oldest first whatever the slots,
// and a fresh window system gives the same handles again.
#include <algorithm>
#include <vector>

#include "user/backend.h"
#include "user_fixture.h"

namespace {

// The low twelve bits of a window handle name its slot.
constexpr WORD slotOf(HWND h) { return WORD(h.value & 0x0FFF); }

class WindowHandles : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    registerPlain();
  }
  static void registerPlain() {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Plain";
    RegisterClass(&wc);
  }
  static HWND plain(HWND owner = HWND()) {
    return CreateWindow("Plain", "", WS_POPUP, 0, 0, 10, 10, owner, HMENU(), HINSTANCE(), nullptr);
  }
};

TEST_F(WindowHandles, AStaleHandleIsRefusedWhenItsSlotIsTakenAgain) {
  const HWND old = createLogged(WS_OVERLAPPEDWINDOW, 0, 0, 100, 80);
  ASSERT_TRUE(DestroyWindow(old));
  // Fresh slots go first, so it takes a few thousand windows to reach the old one's.
  HWND reused;
  for (int i = 0; i < 0x1000 && !reused; ++i) {
    const HWND h = createLogged(WS_POPUP, 0, 0, 10, 10);
    ASSERT_TRUE(h);
    ASSERT_NE(h, old);
    if (slotOf(h) == slotOf(old))
      reused = h;
    else
      DestroyWindow(h);
  }
  ASSERT_TRUE(reused);
  clearLog();
  EXPECT_FALSE(IsWindow(old));
  EXPECT_FALSE(PostMessage(old, WM_USER, 0, 0));
  EXPECT_EQ(SendMessage(old, WM_USER, 1, 2), 0);
  ShowWindow(old, SW_SHOW);
  SetWindowText(old, "stale");
  EXPECT_FALSE(DestroyWindow(old));
  EXPECT_TRUE(messages(reused).empty()) << messageList(messages(reused));
  EXPECT_TRUE(IsWindow(reused));
  EXPECT_FALSE(IsWindowVisible(reused));
}

TEST_F(WindowHandles, AFullTableRefusesAWindowAndOwnedOnesGoOldestFirst) {
  const HWND owner = createLogged(WS_POPUP, 0, 0, 50, 50);
  std::vector<HWND> fillers;
  while (HWND h = plain()) fillers.push_back(h);
  EXPECT_GT(fillers.size(), 4000u);
  for (HWND h : fillers) EXPECT_LT(slotOf(h), 0xFFE) << h.value;  // clear of HWND_BROADCAST

  // Free a high slot, then a low one: the next two windows take them in that order.
  auto [low, high] = std::minmax_element(fillers.begin(), fillers.end(),
                                         [](HWND a, HWND b) { return slotOf(a) < slotOf(b); });
  ASSERT_TRUE(DestroyWindow(*high));
  ASSERT_TRUE(DestroyWindow(*low));
  const HWND older = createLogged(WS_POPUP, 0, 0, 10, 10, owner);
  const HWND newer = createLogged(WS_POPUP, 0, 0, 10, 10, owner);
  ASSERT_TRUE(older && newer);
  ASSERT_GT(slotOf(older), slotOf(newer));
  EXPECT_FALSE(plain());

  clearLog();
  ASSERT_TRUE(DestroyWindow(owner));
  std::vector<HWND> destroyed;
  for (const LoggedMessage& m : logged(WM_DESTROY)) destroyed.push_back(m.hwnd);
  EXPECT_EQ(destroyed, (std::vector<HWND>{older, newer, owner}));
}

TEST_F(WindowHandles, AFreshWindowSystemGivesTheSameHandlesAgain) {
  const HWND desktop = GetDesktopWindow();
  const HWND first = plain();
  const HWND second = plain(first);
  DestroyWindow(first);
  w16::user::resetWindowSystem();
  registerPlain();
  EXPECT_EQ(GetDesktopWindow(), desktop);
  EXPECT_EQ(plain(), first);
  EXPECT_EQ(plain(), second);
}

}  // namespace
