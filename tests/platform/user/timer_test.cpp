// Timers tick on the virtual clock at the system rate and never pile up.
#include "user_fixture.h"

namespace {

class Timers : public UserTest {};

// The requested 10 ms is shorter than a system tick, so the timer fires on each 55 ms tick. In 560
// ms there are ten, the last at 550.
TEST_F(Timers, TicksCome55MillisecondsApartInVirtualTime) {
  HWND w = createLogged(WS_POPUP, 0, 0, 10, 10);
  ASSERT_EQ(SetTimer(w, 1, 10, nullptr), 1u);
  std::vector<DWORD> at;
  handler = [&](HWND, UINT m, WPARAM id, LPARAM) -> LRESULT {
    if (m == WM_TIMER && id == 1) at.push_back(GetTickCount());
    return kDefault;
  };
  w16::automation::runFor(560);
  EXPECT_EQ(at, (std::vector<DWORD>{55, 110, 165, 220, 275, 330, 385, 440, 495, 550}));
}

TEST_F(Timers, ALateTimerHasOnlyOneTickPending) {
  HWND w = createLogged(WS_POPUP, 0, 0, 10, 10);
  SetTimer(w, 7, 10, nullptr);
  // Eighteen ticks pass in 1000 ms without the queue being read, yet they leave a single WM_TIMER.
  w16::automation::advanceClock(1000);  // the program was busy
  w16::automation::runUntilIdle();
  EXPECT_EQ(logged(WM_TIMER).size(), 1u);
  clearLog();
  w16::automation::runFor(55);
  EXPECT_EQ(logged(WM_TIMER).size(), 1u);
}

TEST_F(Timers, KillTimerStopsTicksAndATimerProcGetsThem) {
  // Static, because a lambda passed as a plain function pointer cannot capture. It is set to 0
  // separately so that a repeated run starts afresh.
  static int calls;
  calls = 0;
  // Without a window the system chooses the timer's id, so the returned value is the one to kill.
  UINT id = SetTimer(HWND(), 0, 100, [](HWND, UINT, UINT, DWORD) { ++calls; });
  ASSERT_NE(id, 0u);
  w16::automation::runFor(330);
  EXPECT_EQ(calls, 3);  // 110, 220, 330: periods are whole ticks
  EXPECT_TRUE(KillTimer(HWND(), id));
  w16::automation::runFor(500);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(KillTimer(HWND(), id));
}

TEST_F(Timers, ATimerOfADestroyedWindowIsGone) {
  HWND w = createLogged(WS_POPUP, 0, 0, 10, 10);
  SetTimer(w, 1, 10, nullptr);
  DestroyWindow(w);
  // Killing fails because destroying the window already took its timer away.
  EXPECT_FALSE(KillTimer(w, 1));
}

}  // namespace
