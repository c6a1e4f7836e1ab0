// Global memory blocks by 16-bit handle.
#include <w16/kernel.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {
// Larger requests fail as the classic heap would, instead of meeting the
// host's overcommit.
constexpr DWORD MaxBlock = 512u * 1024 * 1024;

struct Block {
  std::unique_ptr<BYTE[]> bytes;
  DWORD size = 0;
  UINT flags = 0;
  unsigned locks = 0;
};

struct BlockTable {
  std::mutex lock;
  std::vector<std::unique_ptr<Block>> slots{1};  // handle 0 is NULL
  std::size_t firstFree = 1;                     // no free slot below it

  Block* find(HGLOBAL h) { return h.value < slots.size() ? slots[h.value].get() : nullptr; }
};

BlockTable& blocks() {
  static BlockTable t;
  return t;
}

// Zero-filled only when asked: a block the caller fills at once (a file read
// over it) is not written twice.
std::unique_ptr<BYTE[]> newBytes(DWORD size, bool zeroed) {
  if (size == 0 || size > MaxBlock) return nullptr;
  return std::unique_ptr<BYTE[]>(zeroed ? new (std::nothrow) BYTE[size]() : new (std::nothrow) BYTE[size]);
}
}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  auto data = newBytes(bytes, flags & GMEM_ZEROINIT);
  if (!data) return HGLOBAL();
  BlockTable& t = blocks();
  std::lock_guard guard(t.lock);
  std::size_t slot = t.firstFree;
  while (slot < t.slots.size() && t.slots[slot]) ++slot;
  if (slot > 0xFFFF) return HGLOBAL();
  if (slot == t.slots.size()) t.slots.emplace_back();
  t.slots[slot] = std::make_unique<Block>(Block{std::move(data), bytes, flags & ~GMEM_ZEROINIT, 0});
  t.firstFree = slot + 1;
  return HGLOBAL(WORD(slot));
}

HGLOBAL GlobalReAlloc(HGLOBAL h, DWORD bytes, UINT flags) {
  BlockTable& t = blocks();
  std::lock_guard guard(t.lock);
  Block* b = t.find(h);
  if (!b) return HGLOBAL();
  if (flags & GMEM_MODIFY) {
    b->flags = flags & ~(GMEM_MODIFY | GMEM_ZEROINIT);
    return h;
  }
  // A grown block's new bytes are zeroed whatever the flags: rarely done,
  // and the old size is not always known to the caller.
  auto data = newBytes(bytes, true);
  if (!data) return HGLOBAL();
  std::memcpy(data.get(), b->bytes.get(), std::min(bytes, b->size));
  b->bytes = std::move(data);
  b->size = bytes;
  return h;
}

void* GlobalLock(HGLOBAL h) {
  BlockTable& t = blocks();
  std::lock_guard guard(t.lock);
  Block* b = t.find(h);
  if (!b) return nullptr;
  ++b->locks;
  return b->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL h) {
  BlockTable& t = blocks();
  std::lock_guard guard(t.lock);
  Block* b = t.find(h);
  if (!b || b->locks == 0) return FALSE;
  return --b->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL h) {
  BlockTable& t = blocks();
  std::lock_guard guard(t.lock);
  if (!t.find(h)) return h;
  t.slots[h.value].reset();
  t.firstFree = std::min<std::size_t>(t.firstFree, h.value);
  return HGLOBAL();
}

DWORD GlobalSize(HGLOBAL h) {
  BlockTable& t = blocks();
  std::lock_guard guard(t.lock);
  Block* b = t.find(h);
  return b ? b->size : 0;
}

UINT GlobalFlags(HGLOBAL h) {
  BlockTable& t = blocks();
  std::lock_guard guard(t.lock);
  Block* b = t.find(h);
  return b ? (b->flags & 0xFF00) | std::min(b->locks, 0xFFu) : 0;
}

HLOCAL LocalAlloc(UINT flags, UINT bytes) { return GlobalAlloc(flags, bytes); }
HLOCAL LocalReAlloc(HLOCAL h, UINT bytes, UINT flags) { return GlobalReAlloc(h, bytes, flags); }
void* LocalLock(HLOCAL h) { return GlobalLock(h); }
BOOL LocalUnlock(HLOCAL h) { return GlobalUnlock(h); }
HLOCAL LocalFree(HLOCAL h) { return GlobalFree(h); }
UINT LocalSize(HLOCAL h) { return GlobalSize(h); }
