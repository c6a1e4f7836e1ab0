// Handles of one kind: a freed slot comes back with another generation, so
// the old handle is refused instead of naming the new object.
#include "kernel/handle_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Table = w16::HandleTable<int, 4, 2>;  // slots 2..15, 16 generations

TEST(HandleTable, AStaleHandleIsRefusedWhenItsSlotIsUsedAgain) {
  Table t;
  const WORD first = t.insert(1);
  ASSERT_TRUE(t.erase(first));
  EXPECT_FALSE(t.erase(first));
  EXPECT_EQ(t.find(first), nullptr);
  // Fresh slots go first; then the freed one, with its next generation.
  std::set<WORD> given;
  WORD reused = 0;
  for (int i = 0; i < 14 && !reused; ++i) {
    const WORD h = t.insert(i);
    ASSERT_NE(h, 0);
    EXPECT_GE(h & 0xF, 2);
    EXPECT_TRUE(given.insert(h).second);
    if ((h & 0xF) == (first & 0xF)) reused = h;
  }
  ASSERT_NE(reused, 0);
  EXPECT_NE(reused, first);
  EXPECT_EQ(t.find(first), nullptr);
  EXPECT_NE(t.find(reused), nullptr);
  EXPECT_EQ(t.size(), 14u);
  EXPECT_EQ(t.insert(99), 0);  // full
}

TEST(HandleTable, NeverGivenHandlesAreRefused) {
  Table t;
  const WORD h = t.insert(5);
  for (WORD other : {WORD(0), WORD(1), WORD(h + 1), WORD(h ^ 0x10), WORD(0xFFFF)})
    EXPECT_EQ(t.find(other), nullptr) << other;
  int seen = 0;
  t.forEach([&](WORD handle, int value) {
    EXPECT_EQ(handle, h);
    seen += value;
  });
  EXPECT_EQ(seen, 5);
}

}  // namespace

// A kind whose top values mean something keeps clear of them in every generation.
TEST(HandleTable, SlotsAboveTheLastAreNeverUsed) {
  w16::HandleTable<int, 4, 2, 13> t;
  for (int round = 0; round < 20; ++round) {
    std::vector<WORD> given;
    for (WORD h; (h = t.insert(round));) {
      EXPECT_LE(h & 0xF, 13) << h;
      given.push_back(h);
    }
    EXPECT_EQ(given.size(), 12u);
    for (WORD h : given) t.erase(h);
  }
}
