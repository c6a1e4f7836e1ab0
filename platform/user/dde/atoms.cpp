// The global atom table: names with reference counts, found without regard
// to case. String atoms are numbered from 0xC000; "#N" names the integer
// atom N, which is never stored.
#include <w16/user_dde.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/cp1252.h"
#include "user/window_internal.h"

namespace {

constexpr ATOM FirstStringAtom = 0xC000;
constexpr std::size_t MaxAtomName = 255;

// The slot's index fixes the atom's number, so entries may not be moved or erased while atoms are
// in use. A slot with no references is free for a new name.
struct Entry {
  std::string name;  // empty: a free slot
  int references = 0;
};

std::vector<Entry>& table() {
  static std::vector<Entry> entries;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    // A reset drops all string atoms at once, whatever their counts.
    w16::user::onWindowSystemReset([] { entries.clear(); });
  }
  return entries;
}

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && w16::ansiUpper(a) == w16::ansiUpper(b);
}

// The integer atom a "#N" name means; 0 when it is not one.
ATOM integerAtom(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return 0;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), value);
  // The digits must run to the end of the name and give 1 to 0xBFFF. "#123" is 123, while "#0",
  // "#12x" and "#49152" all give 0.
  if (ec != std::errc{} || end != name.data() + name.size() || value == 0 || value >= FirstStringAtom)
    return 0;
  return ATOM(value);
}

Entry* entryOf(ATOM atom) {
  if (atom < FirstStringAtom) return nullptr;
  std::size_t index = atom - FirstStringAtom;
  auto& t = table();
  // The pointer is good only until the table grows, as adding a slot may move the entries.
  return index < t.size() && t[index].references > 0 ? &t[index] : nullptr;
}

ATOM find(std::string_view name) {
  auto& t = table();
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i].references > 0 && sameName(t[i].name, name)) return ATOM(FirstStringAtom + i);
  return 0;
}

}  // namespace

ATOM GlobalAddAtom(LPCSTR name) {
  if (!name || !*name) return 0;
  // Reads at most 256 bytes, enough to tell a name of 255 from one that is too long, without
  // running on through an unterminated buffer.
  std::string_view text(name, strnlen(name, MaxAtomName + 1));
  if (text.size() > MaxAtomName) return 0;
  if (text[0] == '#') return integerAtom(text);
  // A name that differs only in case shares the existing atom, and the first spelling is the one
  // kept.
  if (ATOM atom = find(text)) {
    ++entryOf(atom)->references;
    return atom;
  }
  auto& t = table();
  // Freed slots are used again before the table grows, so a deleted atom's number may later stand
  // for another name.
  auto free = std::find_if(t.begin(), t.end(), [](const Entry& e) { return e.references == 0; });
  if (free == t.end()) {
    // There is room for 0x4000 string atoms, the last being 0xFFFF. One more would overflow the
    // 16-bit number.
    if (t.size() >= std::size_t(0x10000 - FirstStringAtom)) return 0;
    free = t.insert(t.end(), Entry{});
  }
  free->name = std::string(text);
  free->references = 1;
  return ATOM(FirstStringAtom + (free - t.begin()));
}

ATOM GlobalFindAtom(LPCSTR name) {
  if (!name || !*name) return 0;
  std::string_view text(name, strnlen(name, MaxAtomName + 1));
  if (text.size() > MaxAtomName) return 0;
  return text[0] == '#' ? integerAtom(text) : find(text);
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  std::string name;
  if (atom > 0 && atom < FirstStringAtom)
    name = "#" + std::to_string(atom);
  else if (Entry* e = entryOf(atom))
    name = e->name;
  else
    return 0;
  // Leaves room for the final zero: "PROGMAN" with a size of 4 is stored as "PRO", and 3 is
  // returned.
  std::size_t n = std::min(name.size(), std::size_t(size - 1));
  std::memcpy(buffer, name.data(), n);
  buffer[n] = 0;
  return UINT(n);
}

ATOM GlobalDeleteAtom(ATOM atom) {
  if (atom > 0 && atom < FirstStringAtom) return 0;
  Entry* e = entryOf(atom);
  // An unknown atom is returned as the sign of failure; 0 means success. Integer atoms have no
  // count, so deleting one just succeeds.
  if (!e) return atom;
  if (--e->references == 0) e->name.clear();
  return 0;
}
