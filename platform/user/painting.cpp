// Window DCs (common, own, class, parent), the update region, BeginPaint.
#include <algorithm>

#include "gdi/gdi_internal.h"
#include "user/window_ops.h"

namespace w16::user {
namespace {

// A DC in use and the window it draws on. Own and class DCs keep their entry after release; common
// ones lose it.
struct HeldDc {
  HDC dc;
  HWND hwnd;  // null: the whole screen
  bool windowDc = false;
  bool common = false;  // returns to the cache on release
  bool painting = false;
  RectSet paintRegion;  // screen coordinates, while painting
  RectSet placed;       // what the window shows, screen coordinates, as last placed
};

// A common DC is in one of the two lists at a time: in held while somebody uses it, in cache while
// it is free.
struct DcBook {
  std::vector<HeldDc> held;
  std::vector<HDC> cache;
};

HeldDc* findHeld(HDC dc);

// Every top-level window learns that a foreground realisation changed the
// system palette; wParam names the window whose DC realised. A window that
// realises in answer does not start a second round.
void tellPaletteChanged(HDC dc) {
  static bool telling = false;
  if (telling) return;
  telling = true;
  const HeldDc* held = findHeld(dc);
  const HWND from = held ? held->hwnd : HWND();
  // A copy, because a window answering the message may create or destroy others while the loop
  // runs.
  const std::vector<HWND> tops = desktopWindow().children;
  for (HWND h : tops)
    if (IsWindow(h)) SendMessage(h, WM_PALETTECHANGED, WPARAM(from.value), 0);
  telling = false;
}

DcBook& book() {
  static DcBook* b = [] {
    auto* created = new DcBook;
    gdi::onForegroundRealisation(tellPaletteChanged);
    // Common DCs go back to the cache for reuse; own and class DCs merely leave the list.
    onWindowSystemReset([] {
      for (HeldDc& h : book().held)
        if (h.common) book().cache.push_back(h.dc);
      book().held.clear();
    });
    return created;
  }();
  return *b;
}

// The pointer leads into the held vector, so it is good only until an entry is added or erased.
// Look it up again after anything that may take or release a DC, such as sending a message.
HeldDc* findHeld(HDC dc) {
  for (HeldDc& h : book().held)
    if (h.dc == dc) return &h;
  return nullptr;
}

// Sets origin and visible rectangles from where the window is now. The placed field keeps the
// whole visible region, without the paint region, so release can restore it without computing it
// again.
void placeDc(HeldDc& h) {
  Window* w = h.hwnd ? windowFromHandle(h.hwnd) : nullptr;
  if (!h.hwnd) {
    const RECT whole{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    h.placed = RectSet(whole);
    gdi::setDcOrigin(h.dc, POINT{0, 0});
    gdi::setDcVisibleRects(h.dc, {whole});
    return;
  }
  // The window is gone: the DC stays valid but nothing drawn on it shows.
  if (!w) {
    h.placed.clear();
    gdi::setDcVisibleRects(h.dc, {});
    return;
  }
  RectSet region;
  POINT origin;
  bool clipChildren = (w->style & WS_CLIPCHILDREN) || isDesktop(w->handle);
  if (h.windowDc) {
    RECT r = screenWindowRect(*w);
    origin = POINT{r.left, r.top};
    region = visibleRegion(*w, false, clipChildren);
  } else {
    origin = clientOriginOnScreen(*w);
    Window* parent = windowFromHandle(w->parent);
    // Such a child may draw over its parent's client area, but its origin remains its own client
    // corner.
    if ((w->cls->style & CS_PARENTDC) && (w->style & WS_CHILD) && parent)
      region = visibleRegion(*parent, true, false);
    else
      region = visibleRegion(*w, true, clipChildren);
  }
  h.placed = region;
  if (h.painting) region.intersect(h.paintRegion);
  gdi::setDcOrigin(h.dc, origin);
  gdi::setDcVisibleRects(h.dc, region.rects());
}

// A DC just handed out (placed now, or kept placed) clipped to its paint
// region.
void clipToPaint(const HeldDc& h) {
  RectSet region = h.placed;
  region.intersect(h.paintRegion);
  gdi::setDcVisibleRects(h.dc, region.rects());
}

HDC takeCommonDc() {
  DcBook& b = book();
  HDC dc;
  if (!b.cache.empty()) {
    dc = b.cache.back();
    b.cache.pop_back();
  } else {
    dc = gdi::createScreenDc();
  }
  // A cached DC still carries what its last user selected, so it starts from the defaults each
  // time. Own and class DCs do not pass here and keep their attributes between uses.
  gdi::resetDcAttributes(dc);
  return dc;
}

HDC acquire(HWND hwnd, bool windowDc) {
  Window* w = hwnd ? windowFromHandle(hwnd) : nullptr;
  if (hwnd && !w) return HDC();
  HeldDc h;
  h.hwnd = hwnd;
  h.windowDc = windowDc;
  // Only client DCs can be the window's own or its class's; a window DC comes from the cache even
  // when the window has its own.
  if (w && !windowDc && w->ownDc) {
    h.dc = w->ownDc;
  } else if (w && !windowDc && w->cls->classDc) {
    h.dc = w->cls->classDc;
  } else {
    h.dc = takeCommonDc();
    h.common = true;
  }
  // Only own and class DCs can be found here, since a common DC leaves the list when it is
  // released.
  if (HeldDc* existing = findHeld(h.dc)) {
    // A window's own DC outside painting is kept placed by every screen
    // refresh: nothing to compute again at each GetDC. A window being
    // destroyed is hidden before the refresh: it is placed (to nothing).
    if (existing->hwnd == hwnd && existing->windowDc == windowDc && !existing->painting && w &&
        isReallyVisible(*w))
      return h.dc;
    existing->hwnd = hwnd;
    existing->windowDc = windowDc;
    placeDc(*existing);
    return h.dc;
  }
  book().held.push_back(h);
  // Placed after the copy into the list, so that the stored entry, not the local one, receives the
  // placed region.
  placeDc(book().held.back());
  return h.dc;
}

void release(HDC dc) {
  DcBook& b = book();
  auto it = std::find_if(b.held.begin(), b.held.end(), [&](const HeldDc& h) { return h.dc == dc; });
  if (it == b.held.end()) return;
  if (it->common) {
    b.cache.push_back(it->dc);
    b.held.erase(it);
  } else if (it->painting) {
    // Back to what the window shows, as placed before the paint.
    it->painting = false;
    gdi::setDcVisibleRects(it->dc, it->placed.rects());
  }
}

// A window that does not clip its children paints over their frames too:
// they are drawn again when the children paint, which comes after it.
void reframeChildrenUnder(const Window& w, const RectSet& painted) {
  for (HWND h : w.children) {
    Window* c = windowFromHandle(h);
    if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_MINIMIZE)) continue;
    RectSet frame(screenWindowRect(*c));
    frame.subtract(screenClientRect(*c));
    frame.intersect(painted);
    if (!frame.empty()) c->ncPaint = true;
    reframeChildrenUnder(*c, painted);
  }
}

// Hands the window's DC out clipped to its update region, in client
// coordinates.
void beginPainting(Window& w, HDC dc, const RectSet& region) {
  RectSet onScreen = region;
  POINT o = clientOriginOnScreen(w);
  onScreen.offset(o.x, o.y);
  if (!(w.style & WS_CLIPCHILDREN)) reframeChildrenUnder(w, onScreen);
  if (HeldDc* h = findHeld(dc)) {
    h->painting = true;
    h->paintRegion = onScreen;
    clipToPaint(*h);
  }
}

}  // namespace

HDC createWindowDc() { return gdi::createScreenDc(); }

// Has to run when windows move, show or hide, as held DCs keep old rectangles until placed again.
// A DC in the middle of a paint stays limited to its paint region.
void updateHeldDcs() {
  for (HeldDc& h : book().held) placeDc(h);
}

void forgetHeldDcsOf(HWND hwnd) {
  DcBook& b = book();
  for (auto it = b.held.begin(); it != b.held.end();) {
    if (it->hwnd != hwnd) {
      ++it;
      continue;
    }
    if (it->common) b.cache.push_back(it->dc);
    // Call this while the handle can still be looked up: without the window its own DC cannot be
    // told from a class DC and would stay listed.
    Window* w = windowFromHandle(hwnd);
    bool own = w && it->dc == w->ownDc;
    if (!it->common && !own) {  // a class DC stays for the next window
      // Not null, because placeDc takes a null window for the whole screen.
      it->hwnd = HWND(WORD(0xFFFE));
      gdi::setDcVisibleRects(it->dc, {});
      ++it;
      continue;
    }
    it = b.held.erase(it);
  }
}

// Adds a client rectangle, or the whole client area for null, to the update region and passes it
// down to visible children. Parts outside the client area are cut off, and an empty rest changes
// nothing.
void invalidateClient(Window& w, const RECT* clientRect, bool erase) {
  RECT client{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
  RECT r = clientRect ? intersectRects(*clientRect, client) : client;
  if (isEmptyRect(r)) return;
  w.update.add(r);
  // Only ever set here: a later call without erase does not withdraw an earlier request.
  if (erase) w.erase = true;
  if ((w.style & WS_CLIPCHILDREN) || (w.style & WS_MINIMIZE)) return;
  for (HWND h : w.children) {
    Window* c = windowFromHandle(h);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    // Now relative to the child's window corner. For a child at (10,10)-(110,60) with its client
    // at (2,2)-(98,48), the parent's (0,0)-(50,50) becomes (0,0)-(40,40). That reaches outside the
    // client, so the frame needs painting too, and the child is handed (-2,-2)-(38,38), which it
    // cuts to (0,0)-(38,38).
    RECT inChild = offsetRect(intersectRects(r, c->rect), -c->rect.left, -c->rect.top);
    if (isEmptyRect(inChild)) continue;
    if (!isEmptyRect(intersectRects(
            inChild, RECT{0, 0, c->rect.right - c->rect.left, c->rect.bottom - c->rect.top})) &&
        (inChild.left < c->client.left || inChild.top < c->client.top || inChild.right > c->client.right ||
         inChild.bottom > c->client.bottom))
      c->ncPaint = true;
    RECT childClient = offsetRect(inChild, -c->client.left, -c->client.top);
    invalidateClient(*c, &childClient, erase);
  }
}

}  // namespace w16::user

using namespace w16::user;

HDC GetDC(HWND hwnd) { return acquire(hwnd, false); }
HDC GetWindowDC(HWND hwnd) { return acquire(hwnd, true); }

// The DC alone decides; one that is not held gives 0.
int ReleaseDC(HWND, HDC dc) {
  if (!findHeld(dc)) return 0;
  release(dc);
  return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  Window* w = windowFromHandle(hwnd);
  if (!w || !paint) return HDC();
  w->paintedSinceDispatch = true;
  if (w->ncPaint) {
    w->ncPaint = false;
    SendMessage(hwnd, WM_NCPAINT, 0, 0);
    if (!(w = windowFromHandle(hwnd))) return HDC();
  }
  RectSet region = w->update;
  bool erase = w->erase;
  w->update.clear();
  w->erase = false;
  HDC dc = acquire(hwnd, false);
  beginPainting(*w, dc, region);
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->rcPaint = region.bounds();
  paint->fErase = TRUE;
  if (erase) {
    UINT message = (w->style & WS_MINIMIZE) ? WM_ICONERASEBKGND : WM_ERASEBKGND;
    paint->fErase = SendMessage(hwnd, message, dc.value, 0) ? FALSE : TRUE;
  } else {
    paint->fErase = FALSE;
  }
  return dc;
}

void EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint) release(paint->hdc);
}

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    for (HWND h : allWindows()) {
      Window* w = windowFromHandle(h);
      invalidateClient(*w, nullptr, erase);
      w->ncPaint = true;
    }
    refreshScreen();  // frames and the desktop at once
    return;
  }
  if (Window* w = windowFromHandle(hwnd)) invalidateClient(*w, rect, erase);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  if (rect)
    w->update.subtract(*rect);
  else
    w->update.clear();
  // With nothing left to paint there is nothing to erase either.
  if (w->update.empty()) w->erase = false;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->update.bounds();
  if (erase && w->erase && !w->update.empty()) {
    HDC dc = acquire(hwnd, false);
    beginPainting(*w, dc, w->update);
    if (SendMessage(hwnd, WM_ERASEBKGND, dc.value, 0))
      if ((w = windowFromHandle(hwnd))) w->erase = false;
    release(dc);
  }
  return (w = windowFromHandle(hwnd)) && !w->update.empty();
}
