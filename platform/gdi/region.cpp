/*
 * Represents an area as a list of disjoint, non-empty rectangles and combines such areas. Union,
 * difference and exclusive or rest on cutting one rectangle out of another, while intersection
 * pairs up the rectangles of both sides. Each of these builds a new region and finishes with
 * coalesce, which joins neighbours and sorts the list. Code that adds to rects_ must keep the
 * rectangles disjoint, because the later steps don't check it.
 */
#include "gdi/region.h"

#include <w16/gdi.h>

#include <algorithm>

namespace w16::gdi {

bool rectInside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

RECT unionBounds(const RECT& a, const RECT& b) {
  // Empty inputs are ignored, not merged; otherwise the zero rectangle that bounds starts from
  // would stretch the result to the origin.
  if (rectEmpty(a)) return b;
  if (rectEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

RECT normalisedRect(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

namespace {

// Appends the parts of a that lie outside b (at most four pieces).
void subtractRect(const RECT& a, const RECT& b, std::vector<RECT>& out) {
  RECT i = intersectRects(a, b);
  if (rectEmpty(i)) {
    out.push_back(a);
    return;
  }
  // Top and bottom pieces take the full width of a, the side pieces only the rows of i, so no two
  // overlap. Cutting (3,3,6,6) from (0,0,10,10) leaves (0,0,10,3), (0,6,10,10), (0,3,3,6) and
  // (6,3,10,6).
  if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
  if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
  if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
  if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
}

std::vector<RECT> subtractAll(std::vector<RECT> from, const std::vector<RECT>& what) {
  std::vector<RECT> next;
  for (const RECT& b : what) {
    next.clear();
    // Each rectangle of what cuts the pieces left by those before it, so the result lies outside
    // them all.
    for (const RECT& a : from) subtractRect(a, b, next);
    from.swap(next);
  }
  return from;
}

// Merges horizontally adjacent rects of equal rows and vertically adjacent
// ones of equal columns, so equal sets tend to one form.
void coalesce(std::vector<RECT>& rects) {
  bool merged = true;
  while (merged) {
    merged = false;
    // The scan restarts after each merge, since the grown rectangle may now fit one already passed
    // over. Each merge removes an entry, so the loop ends.
    for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        RECT& a = rects[i];
        const RECT& b = rects[j];
        bool sameRows = a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left);
        bool sameCols = a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top);
        if (sameRows || sameCols) {
          // The bounds equal the exact union here, because the two share a full edge. Erasing j
          // leaves a valid, as i is less than j, but b must not be used afterwards.
          a = unionBounds(a, b);
          rects.erase(rects.begin() + std::ptrdiff_t(j));
          merged = true;
          break;
        }
      }
    }
  }
  std::sort(rects.begin(), rects.end(),
            [](const RECT& a, const RECT& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
}

}  // namespace

Region::Region(const RECT& r) {
  if (!rectEmpty(r)) rects_.push_back(r);
}

Region Region::fromRects(const std::vector<RECT>& rects) {
  Region result;
  // Adding one at a time through united removes overlaps between the inputs.
  for (const RECT& r : rects) result = result.united(Region(r));
  return result;
}

RECT Region::bounds() const {
  RECT b{};
  for (const RECT& r : rects_) b = unionBounds(b, r);
  return b;
}

int Region::kind() const {
  if (rects_.empty()) return NULLREGION;
  // Relies on coalesce: two halves that join into one rectangle count as simple.
  return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool Region::contains(int x, int y) const {
  for (const RECT& r : rects_)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

bool Region::intersects(const RECT& rect) const {
  for (const RECT& r : rects_)
    if (!rectEmpty(intersectRects(r, rect))) return true;
  return false;
}

// Lists can't be compared directly, as one area may be cut in different ways: an L shape can be
// split by rows or by columns, and neither pair merges.
bool Region::operator==(const Region& other) const {
  // Same area: neither difference has anything left.
  return subtracted(other).empty() && other.subtracted(*this).empty();
}

Region Region::intersected(const Region& other) const {
  Region result;
  for (const RECT& a : rects_)
    for (const RECT& b : other.rects_) {
      RECT i = intersectRects(a, b);
      if (!rectEmpty(i)) result.rects_.push_back(i);
    }
  coalesce(result.rects_);
  return result;
}

Region Region::united(const Region& other) const {
  Region result;
  result.rects_ = rects_;
  // Only the parts of other outside this region are added, which keeps the list disjoint.
  std::vector<RECT> extra = subtractAll(other.rects_, rects_);
  result.rects_.insert(result.rects_.end(), extra.begin(), extra.end());
  coalesce(result.rects_);
  return result;
}

Region Region::subtracted(const Region& other) const {
  Region result;
  result.rects_ = subtractAll(rects_, other.rects_);
  coalesce(result.rects_);
  return result;
}

// The two differences share no area, so their union is exactly what lies in one region but not
// both.
Region Region::xored(const Region& other) const { return subtracted(other).united(other.subtracted(*this)); }

// Moving all rectangles alike keeps them disjoint and in order, so no coalesce is needed.
void Region::offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

}  // namespace w16::gdi
