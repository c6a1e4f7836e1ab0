#include "user/rect_set.h"

#include <algorithm>

namespace w16::user {

bool isEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT intersectRects(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (isEmptyRect(r)) return RECT{};
  return r;
}

RECT offsetRect(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

bool pointInRect(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT RectSet::bounds() const {
  if (rects_.empty()) return RECT{};
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

// Appends the parts of r outside cut (up to four bands).
static void appendDifference(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
  RECT c = intersectRects(r, cut);
  if (isEmptyRect(c)) {
    out.push_back(r);
    return;
  }
  if (r.top < c.top) out.push_back(RECT{r.left, r.top, r.right, c.top});
  if (c.bottom < r.bottom) out.push_back(RECT{r.left, c.bottom, r.right, r.bottom});
  if (r.left < c.left) out.push_back(RECT{r.left, c.top, c.left, c.bottom});
  if (c.right < r.right) out.push_back(RECT{c.right, c.top, r.right, c.bottom});
}

void RectSet::add(const RECT& r) {
  if (isEmptyRect(r)) return;
  std::vector<RECT> pieces{r};
  for (const RECT& have : rects_) {
    std::vector<RECT> next;
    for (const RECT& p : pieces) appendDifference(p, have, next);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void RectSet::add(const RectSet& other) {
  for (const RECT& r : other.rects_) add(r);
}

void RectSet::subtract(const RECT& r) {
  if (isEmptyRect(r) || rects_.empty()) return;
  std::vector<RECT> next;
  for (const RECT& have : rects_) appendDifference(have, r, next);
  rects_.swap(next);
}

void RectSet::subtract(const RectSet& other) {
  for (const RECT& r : other.rects_) subtract(r);
}

void RectSet::intersect(const RECT& r) {
  std::vector<RECT> next;
  for (const RECT& have : rects_) {
    RECT c = intersectRects(have, r);
    if (!isEmptyRect(c)) next.push_back(c);
  }
  rects_.swap(next);
}

void RectSet::intersect(const RectSet& other) {
  std::vector<RECT> next;
  for (const RECT& have : rects_)
    for (const RECT& o : other.rects_) {
      RECT c = intersectRects(have, o);
      if (!isEmptyRect(c)) next.push_back(c);
    }
  rects_.swap(next);
}

void RectSet::offset(int dx, int dy) {
  for (RECT& r : rects_) r = offsetRect(r, dx, dy);
}

bool RectSet::contains(POINT p) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) { return pointInRect(r, p); });
}

}  // namespace w16::user
