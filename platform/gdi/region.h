// A region: a set of non-overlapping rectangles, closed under the classic
// combinations.
#pragma once

#include <w16/types.h>

#include <vector>

namespace w16::gdi {

// Inline: every drawing call asks them of its clip rectangles.
inline bool rectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline RECT intersectRects(const RECT& a, const RECT& b) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  return rectEmpty(r) ? RECT{} : r;
}
// Whether inner lies wholly inside outer.
bool rectInside(const RECT& inner, const RECT& outer);
RECT unionBounds(const RECT& a, const RECT& b);
RECT normalisedRect(int left, int top, int right, int bottom);

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r);
  static Region fromRects(const std::vector<RECT>& rects);  // rects may overlap

  const std::vector<RECT>& rects() const { return rects_; }
  bool empty() const { return rects_.empty(); }
  RECT bounds() const;
  int kind() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
  bool contains(int x, int y) const;
  bool intersects(const RECT& r) const;
  bool operator==(const Region& other) const;

  Region intersected(const Region& other) const;
  Region united(const Region& other) const;
  Region subtracted(const Region& other) const;
  Region xored(const Region& other) const;
  void offset(int dx, int dy);

 private:
  std::vector<RECT> rects_;  // disjoint, none empty
};

}  // namespace w16::gdi
