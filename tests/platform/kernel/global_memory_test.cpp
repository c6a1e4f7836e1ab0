/*
 * Takes global memory handles through allocation, nested locks, resizing and freeing, then through
 * requests that must be refused and the reuse of a freed slot. The first test works on a single
 * handle, so its steps depend on the size, bytes and locks left by earlier ones. Results read in
 * opposite ways: GlobalFree gives a null handle when it worked and the handle itself when it did
 * not, while a null from GlobalAlloc or GlobalReAlloc means failure.
 */
#include <gtest/gtest.h>
#include <w16/kernel.h>

#include <cstring>

namespace {
TEST(GlobalMemoryTest, AllocLockResizeFree) {
  HGLOBAL h = GlobalAlloc(GHND, 16);
  ASSERT_TRUE(h);
  EXPECT_EQ(GlobalSize(h), 16u);
  auto* p = static_cast<BYTE*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0) << i;  // zero-initialised
  std::memcpy(p, "0123456789abcdef", 16);
  EXPECT_NE(GlobalLock(h), nullptr);
  // The low byte of the flags is the lock count, 2 after the two GlobalLock calls above.
  EXPECT_EQ(GlobalFlags(h) & 0xFF, 2u);
  EXPECT_TRUE(GlobalUnlock(h));  // still locked once
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));  // not locked at all

  EXPECT_EQ(GlobalReAlloc(h, 20, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  // Locked again after the resize, because a moveable block may have a new address. This lock
  // stays held through the resizes below.
  p = static_cast<BYTE*>(GlobalLock(h));
  // Both strings get an explicit length of 20, or they would end at the first zero byte.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(p), 20), std::string("0123456789abcdef\0\0\0\0", 20));
  EXPECT_EQ(GlobalReAlloc(h, 4, GMEM_MOVEABLE), h);
  EXPECT_EQ(GlobalSize(h), 4u);
  EXPECT_EQ(std::memcmp(GlobalLock(h), "0123", 4), 0);
  // Bytes 4 to 7 held "4567" before the shrink to 4; they must read as zero even without
  // GMEM_ZEROINIT.
  EXPECT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE), h);  // grown bytes are never left over from before
  EXPECT_EQ(std::memcmp(GlobalLock(h), "0123\0\0\0\0", 8), 0);
  EXPECT_EQ(GlobalReAlloc(h, 4, GMEM_MOVEABLE), h);
  EXPECT_EQ(GlobalReAlloc(h, 0xFFFFFFFF, GMEM_MOVEABLE), HGLOBAL());  // fails, block unchanged
  EXPECT_EQ(GlobalSize(h), 4u);
  // With GMEM_MODIFY only the flags change and the size argument of 0 is ignored, so the block
  // keeps its 4 bytes.
  EXPECT_EQ(GlobalReAlloc(h, 0, GMEM_MODIFY | GMEM_DDESHARE), h);
  EXPECT_EQ(GlobalFlags(h) & GMEM_DDESHARE, GMEM_DDESHARE);
  EXPECT_EQ(GlobalSize(h), 4u);

  EXPECT_EQ(GlobalFree(h), HGLOBAL());
  EXPECT_EQ(GlobalFree(h), h);  // no longer a block
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
}

TEST(GlobalMemoryTest, RefusesWhatItCannotGive) {
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0), HGLOBAL());
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0xFFFFFFFF), HGLOBAL());
  EXPECT_EQ(GlobalLock(HGLOBAL(WORD(0xFFFE))), nullptr);
  HLOCAL l = LocalAlloc(LPTR, 8);
  ASSERT_TRUE(l);
  EXPECT_EQ(LocalSize(l), 8u);
  EXPECT_EQ(LocalFree(l), HLOCAL());
}

// A freed block's handle stays dead when its slot serves a new block.
TEST(GlobalMemoryTest, AStaleHandleIsRefusedNotTakenForANewBlock) {
  HGLOBAL old = GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_EQ(GlobalFree(old), HGLOBAL());
  HGLOBAL reused{};
  // Blocks that miss the wanted slot are freed at once, so slots keep coming round. The low 13
  // bits are compared as the slot; the handles must then differ in the bits above.
  for (int i = 0; i < 0x10000 && !reused; ++i) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_TRUE(h);
    if ((h.value & 0x1FFF) == (old.value & 0x1FFF))
      reused = h;
    else
      GlobalFree(h);
  }
  ASSERT_TRUE(reused);
  EXPECT_NE(reused, old);
  EXPECT_EQ(GlobalLock(old), nullptr);
  EXPECT_EQ(GlobalSize(old), 0u);
  EXPECT_EQ(GlobalFree(old), old);  // refused
  EXPECT_EQ(GlobalSize(reused), 16u);
  GlobalFree(reused);
}
}  // namespace
