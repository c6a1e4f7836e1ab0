// Handing out 16-bit handle values for a table keyed by them.
#pragma once

#include <w16/types.h>

#include <utility>

namespace w16::gdi {

// Stores value under the next free handle value at or after `next` (0 is
// never used; the counter wraps); returns 0 when every value is taken.
template <class Map, class Value>
WORD insertUnderFreeHandle(Map& table, WORD& next, Value&& value) {
  for (int tries = 0; tries < 0x10000; ++tries) {
    WORD h = next++;
    if (h == 0 || table.count(h)) continue;
    table.emplace(h, std::forward<Value>(value));
    return h;
  }
  return 0;
}

}  // namespace w16::gdi
