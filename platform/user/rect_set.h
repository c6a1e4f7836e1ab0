// A set of pixels kept as non-overlapping rectangles: visible regions of
// windows and their update regions.
#pragma once

#include <w16/types.h>

#include <vector>

namespace w16::user {

bool isEmptyRect(const RECT& r);
RECT intersectRects(const RECT& a, const RECT& b);  // empty when apart
RECT offsetRect(RECT r, int dx, int dy);
bool pointInRect(const RECT& r, POINT p);

class RectSet {
 public:
  RectSet() = default;
  explicit RectSet(const RECT& r) { add(r); }

  bool empty() const { return rects_.empty(); }
  const std::vector<RECT>& rects() const { return rects_; }
  RECT bounds() const;

  void add(const RECT& r);
  void add(const RectSet& other);
  void subtract(const RECT& r);
  void subtract(const RectSet& other);
  void intersect(const RECT& r);
  void intersect(const RectSet& other);
  void offset(int dx, int dy);
  void clear() { rects_.clear(); }
  bool contains(POINT p) const;

 private:
  std::vector<RECT> rects_;
};

}  // namespace w16::user
