// A set of pixels kept as non-overlapping rectangles: visible regions of
// windows and their update regions, on the GDI's region.
#pragma once

#include <w16/types.h>

#include <vector>

#include "gdi/region.h"

namespace w16::user {

inline bool isEmptyRect(const RECT& r) { return gdi::rectEmpty(r); }
RECT intersectRects(const RECT& a, const RECT& b);  // empty when apart
RECT offsetRect(RECT r, int dx, int dy);
bool pointInRect(const RECT& r, POINT p);

// Changes other than offset build a new region and replace the old one. Overlaps count once:
// adding (5,0)-(15,10) to (0,0)-(10,10) covers (0,0)-(15,10).
class RectSet {
 public:
  RectSet() = default;
  explicit RectSet(const RECT& r) : region_(r) {}

  bool empty() const { return region_.empty(); }
  // Copy the list if it has to outlast a change to the set.
  const std::vector<RECT>& rects() const { return region_.rects(); }
  // The smallest rectangle around everything, so it may include pixels the set lacks; all zeros
  // when empty.
  RECT bounds() const { return empty() ? RECT{} : region_.bounds(); }

  void add(const RECT& r) { region_ = region_.united(gdi::Region(r)); }
  void add(const RectSet& other) { region_ = region_.united(other.region_); }
  void subtract(const RECT& r) { region_ = region_.subtracted(gdi::Region(r)); }
  // Passing the set itself is fine, since the result is built before it is assigned.
  void subtract(const RectSet& other) { region_ = region_.subtracted(other.region_); }
  void intersect(const RECT& r) { region_ = region_.intersected(gdi::Region(r)); }
  void intersect(const RectSet& other) { region_ = region_.intersected(other.region_); }
  void offset(int dx, int dy) { region_.offset(dx, dy); }
  void clear() { region_ = gdi::Region(); }
  bool contains(POINT p) const { return region_.contains(p.x, p.y); }

 private:
  gdi::Region region_;
};

}  // namespace w16::user
