// Pointer tokens for LPARAM: host pointers are wider than an LPARAM, so each
// distinct pointer gets a 32-bit token that maps back to it.
#include <w16/types.h>

#include <mutex>
#include <unordered_map>
#include <vector>

namespace {
struct PointerTable {
  std::mutex lock;
  std::unordered_map<const void*, LPARAM> tokens;
  std::vector<const void*> pointers{nullptr};  // token 0 is the null pointer
};

PointerTable& table() {
  static PointerTable t;
  return t;
}
}  // namespace

LPARAM PtrToLParam(const void* p) {
  if (!p) return 0;
  PointerTable& t = table();
  std::lock_guard guard(t.lock);
  auto [it, added] = t.tokens.try_emplace(p, LPARAM(t.pointers.size()));
  if (added) t.pointers.push_back(p);
  return it->second;
}

void* LParamToPtrRaw(LPARAM l) {
  PointerTable& t = table();
  std::lock_guard guard(t.lock);
  if (l <= 0 || std::size_t(l) >= t.pointers.size()) return nullptr;
  return const_cast<void*>(t.pointers[std::size_t(l)]);
}
