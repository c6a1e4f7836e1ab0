// After windows moved, appeared or vanished: what each window newly owns on
// the screen is invalidated (there is no backing store), frames are redrawn
// at once and the desktop repaints itself.
#include <string>

#include "user/backend.h"
#include "user/window_ops.h"

namespace w16::user {
namespace {

void preorder(HWND hwnd, std::vector<HWND>& out) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  out.push_back(hwnd);
  for (HWND c : w->children) preorder(c, out);
}

// Marks for repainting what the window owns now but did not own before. A
// window without WS_CLIPCHILDREN paints under its children too, so what was
// uncovered there is its to paint first: a child that draws only part of its
// area (a group box) shows the parent's background, not what lay on top.
void noteExposure(Window& w) {
  RectSet owned = visibleRegion(w, false, true);
  const bool under = !(w.style & WS_CLIPCHILDREN) && !w.children.empty();
  RectSet covered = under ? visibleRegion(w, false, false) : owned;
  RECT wr = screenWindowRect(w);
  POINT origin{wr.left, wr.top};
  RectSet fresh = owned;
  RectSet uncovered = covered;
  if (origin.x == w.shownOrigin.x && origin.y == w.shownOrigin.y) {
    fresh.subtract(w.shownVisible);
    uncovered.subtract(w.shownCovered);
  }
  if (under) fresh.add(uncovered);
  w.shownVisible = owned;
  w.shownCovered = covered;
  w.shownOrigin = origin;
  if (fresh.empty()) return;
  RECT client = screenClientRect(w);
  RectSet clientPart = fresh;
  clientPart.intersect(client);
  RectSet frame = fresh;
  frame.subtract(client);
  if (!frame.empty()) w.ncPaint = true;
  if (!clientPart.empty()) {
    clientPart.offset(-client.left, -client.top);
    w.update.add(clientPart);
    w.erase = true;
  }
}

struct IconTitle {
  RECT rect;
  bool active;
  std::string title;
  bool operator==(const IconTitle& o) const {
    return rect.left == o.rect.left && rect.top == o.rect.top && rect.right == o.rect.right &&
           rect.bottom == o.rect.bottom && active == o.active && title == o.title;
  }
};

// Titles under icons belong to the desktop: when they change, it repaints
// where they were and where they are.
void noteIconTitles() {
  static std::vector<IconTitle> drawn;
  std::vector<IconTitle> now;
  for (HWND h : desktopWindow().children) {
    Window* w = windowFromHandle(h);
    if (w && (w->style & WS_VISIBLE) && (w->style & WS_MINIMIZE))
      now.push_back(IconTitle{iconTitleRect(*w), windowSystem().active == h, w->title});
  }
  if (now == drawn) return;
  for (const auto* list : {&drawn, &now})
    for (const IconTitle& t : *list) invalidateClient(desktopWindow(), &t.rect, true);
  drawn = std::move(now);
}

// The host shows the screen full size while a popup covers all of it.
void noteFullScreen() {
  static bool full = false;
  bool now = false;
  RECT screen = desktopWindow().rect;
  for (HWND h : desktopWindow().children) {
    Window* w = windowFromHandle(h);
    if (!w || !(w->style & WS_VISIBLE) || !(w->style & WS_POPUP) || (w->style & WS_MINIMIZE)) continue;
    RECT r = screenWindowRect(*w);
    if (r.left <= screen.left && r.top <= screen.top && r.right >= screen.right && r.bottom >= screen.bottom)
      now = true;
  }
  if (now != full) backend().setFullScreen(now);
  full = now;
}

}  // namespace

void refreshScreen() {
  static bool running = false;
  static bool again = false;
  if (running) {
    again = true;
    return;
  }
  running = true;
  do {
    again = false;
    std::vector<HWND> order;
    preorder(windowSystem().desktop, order);
    for (HWND h : order)
      if (Window* w = windowFromHandle(h)) noteExposure(*w);
    noteIconTitles();
    noteFullScreen();
    updateHeldDcs();
    for (HWND h : order) {
      Window* w = windowFromHandle(h);
      if (!w || !w->ncPaint || !isReallyVisible(*w) || isDesktop(h)) continue;
      if (w->style & WS_MINIMIZE) {
        w->ncPaint = false;  // an icon is all client
        continue;
      }
      w->ncPaint = false;
      SendMessage(h, WM_NCPAINT, 0, 0);
    }
    Window& desktop = desktopWindow();
    if (!desktop.update.empty()) SendMessage(desktop.handle, WM_PAINT, 0, 0);
  } while (again);
  running = false;
}

}  // namespace w16::user
