// Where windows are: screen rectangles, coordinate conversion, visibility,
// the visible region and finding the window at a point.
#include "user/window_internal.h"

namespace w16::user {

// Turns stored rectangles, which are relative to the parent's client area, into screen
// coordinates, and answers what is visible or lies under a point. clientOriginOnScreen and
// screenWindowRect call each other up the parent chain until they reach the desktop, where the
// recursion stops. The visible region and the hit tests rest on these two and on child lists
// ordered from the top down. Nothing is cached, so results follow the records as they stand.
POINT clientOriginOnScreen(const Window& w) {
  if (isDesktop(w.handle)) return POINT{w.client.left, w.client.top};
  RECT r = screenWindowRect(w);
  return POINT{r.left + w.client.left, r.top + w.client.top};
}

// A child at 10, 10 in a parent whose window is at 100, 50 with its client area 4, 24 further in
// comes out at 114, 84.
RECT screenWindowRect(const Window& w) {
  if (isDesktop(w.handle)) return w.rect;
  const Window* parent = windowFromHandle(w.parent);
  POINT o = parent ? clientOriginOnScreen(*parent) : POINT{};
  return offsetRect(w.rect, o.x, o.y);
}

RECT screenClientRect(const Window& w) {
  if (isDesktop(w.handle)) return w.rect;
  RECT r = screenWindowRect(w);
  return offsetRect(w.client, r.left, r.top);
}

bool isTopLevel(const Window& w) { return isDesktop(w.parent); }

bool isReallyVisible(const Window& w) {
  const Window* cur = &w;
  while (cur) {
    if (!(cur->style & WS_VISIBLE)) return false;
    if (isDesktop(cur->handle)) return true;
    const Window* parent = windowFromHandle(cur->parent);
    // A minimised ancestor hides its children, but a minimised window itself still counts as
    // visible, since its icon shows.
    if (parent && !isDesktop(parent->handle) && (parent->style & WS_MINIMIZE)) return false;
    cur = parent;
  }
  // The chain ended before the desktop, so the window hangs from a parent that is gone.
  return false;
}

HWND topLevelOf(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  while (w && !isDesktop(w->handle) && !isTopLevel(*w)) w = windowFromHandle(w->parent);
  return w && !isDesktop(w->handle) ? w->handle : HWND();
}

RectSet visibleRegion(const Window& w, bool clientOnly, bool clipChildren) {
  RectSet region;
  if (!isReallyVisible(w)) return region;
  region.add(clientOnly ? screenClientRect(w) : screenWindowRect(w));
  const Window* cur = &w;
  // Each level clips to the parent's client area and then removes whatever lies above the current
  // window there. Repeating this for the ancestors also accounts for windows covering the parent.
  while (!isDesktop(cur->handle)) {
    const Window* parent = windowFromHandle(cur->parent);
    if (!parent) break;
    region.intersect(screenClientRect(*parent));
    for (HWND sibling : parent->children) {
      // Siblings listed before this one are above it; those after it cannot cover it.
      if (sibling == cur->handle) break;
      const Window* s = windowFromHandle(sibling);
      if (s && (s->style & WS_VISIBLE)) region.subtract(screenWindowRect(*s));
    }
    cur = parent;
  }
  // A child shows only inside its parent's client area: the part of it that
  // reaches over the parent's frame is not the child's to paint.
  if (clipChildren) {
    const RECT client = screenClientRect(w);
    for (HWND child : w.children) {
      const Window* c = windowFromHandle(child);
      if (c && (c->style & WS_VISIBLE)) region.subtract(intersectRects(screenWindowRect(*c), client));
    }
  }
  return region;
}

}  // namespace w16::user

using namespace w16::user;

// A dead handle yields an empty rectangle, not the caller's old contents. The top left is always
// 0, 0.
void GetClientRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  *rect = RECT{};
  if (Window* w = windowFromHandle(hwnd))
    *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

void GetWindowRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  *rect = RECT{};
  if (Window* w = windowFromHandle(hwnd)) *rect = screenWindowRect(*w);
}

void ClientToScreen(HWND hwnd, POINT* point) {
  Window* w = windowFromHandle(hwnd);
  if (!w || !point) return;
  POINT o = clientOriginOnScreen(*w);
  point->x += o.x;
  point->y += o.y;
}

void ScreenToClient(HWND hwnd, POINT* point) {
  Window* w = windowFromHandle(hwnd);
  if (!w || !point) return;
  POINT o = clientOriginOnScreen(*w);
  point->x -= o.x;
  point->y -= o.y;
}

// The topmost visible child of parent whose window contains the screen
// point, searched down to the deepest level (disabled children included).
static Window* deepestAt(Window& parent, POINT screen) {
  // A point on the parent's frame stops here, so the caller one level up settles on the parent
  // itself.
  if (!pointInRect(screenClientRect(parent), screen)) return nullptr;
  for (HWND h : parent.children) {
    Window* c = windowFromHandle(h);
    if (!c || !(c->style & WS_VISIBLE) || !pointInRect(screenWindowRect(*c), screen)) continue;
    if (c->style & WS_MINIMIZE) return c;
    // A disabled window is the answer itself: the search does not go into its children, nor past
    // it to windows below.
    if (c->style & WS_DISABLED) return c;
    Window* deeper = deepestAt(*c, screen);
    return deeper ? deeper : c;
  }
  return nullptr;
}

HWND WindowFromPoint(POINT point) {
  Window* w = deepestAt(desktopWindow(), point);
  return w ? w->handle : GetDesktopWindow();
}

// Takes a point in the parent's client coordinates and looks at direct children only, hidden and
// disabled ones included. Outside the client area the result is null; inside it with no child
// there, the parent.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
  Window* p = windowFromHandle(parent);
  if (!p) return HWND();
  RECT client{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
  if (!pointInRect(client, point)) return HWND();
  POINT screen = point;
  ClientToScreen(parent, &screen);
  for (HWND h : p->children) {
    Window* c = windowFromHandle(h);
    if (c && pointInRect(screenWindowRect(*c), screen)) return h;
  }
  return parent;
}

HWND GetDesktopWindow() { return windowSystem().desktop; }
