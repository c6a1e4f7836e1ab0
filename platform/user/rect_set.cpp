/*
 * Rectangle arithmetic for the window code; right and bottom edges count as outside, and
 * rectangles that do not meet give all zeros.
 */
#include "user/rect_set.h"

namespace w16::user {

RECT intersectRects(const RECT& a, const RECT& b) {
  RECT r = gdi::intersectRects(a, b);
  return isEmptyRect(r) ? RECT{} : r;
}

RECT offsetRect(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

bool pointInRect(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace w16::user
