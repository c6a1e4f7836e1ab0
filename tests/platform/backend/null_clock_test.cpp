// The null backend's clocks: the virtual one jumps to what is due, the real
// one sleeps until then.
#include <gtest/gtest.h>

#include <chrono>

#include "user/null_backend.h"

namespace {

using w16::backend::NullBackend;
using Steady = std::chrono::steady_clock;

long msSince(Steady::time_point start) {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count());
}

TEST(NullClock, VirtualClockJumpsToTheDeadline) {
  NullBackend b;
  b.wait(DWORD(60000));
  EXPECT_EQ(b.now(), 60000u);
}

TEST(NullClock, RealClockSleepsUntilTheDeadline) {
  NullBackend b;
  b.setClock(1000);
  // Taken before the clock starts following the host's, so at most 1000 ms
  // of the backend's time lie before it: 30 more cannot pass in less than
  // 30 ms of host time, however slow the machine.
  const Steady::time_point start = Steady::now();
  b.useRealTime();
  EXPECT_GE(b.now(), 1000u);
  b.wait(DWORD(1030));
  EXPECT_GE(b.now(), 1030u);
  EXPECT_GE(msSince(start), 30);
}

TEST(NullClock, RealClockRunsQueuedItemsAndTheEndWhenTheirTimeComes) {
  NullBackend b;
  b.useRealTime();
  bool itemRan = false, ended = false;
  b.enqueue({DWORD(20), [&] { itemRan = true; }});
  b.setDeadline(DWORD(40), [&] { ended = true; });
  // A timer far away: the item and the end come first.
  while (!itemRan) b.wait(DWORD(60000));
  EXPECT_GE(b.now(), 20u);
  EXPECT_FALSE(ended);
  b.wait(DWORD(60000));
  EXPECT_TRUE(ended);
  EXPECT_GE(b.now(), 40u);
  EXPECT_LT(b.now(), 60000u);
}

}  // namespace
