// Placement: moving and sizing, z-order, minimise, maximise and restore.
#include <algorithm>

#include "user/window_ops.h"

namespace w16::user {

// Changes where windows stand: size, position, order among siblings, and the minimised or
// maximised state. placeWindow stores the new rectangle and has recalcClient ask the window for
// its client area; setWindowState works out a target rectangle and goes through it, as does
// SetWindowPos. SetWindowPos then handles activation, repainting and the size and move messages,
// in that order. Child lists hold the topmost window first, so raising means moving to the front.
static int frameOf(const Window& w) {
  // With caption and scroll bars masked out and no menu, only the frame lies left of the client
  // area, so the left edge of a sample window gives its thickness.
  return clientForWindow(w.style & ~(WS_CAPTION | WS_VSCROLL | WS_HSCROLL), w.exStyle, false, 0, 100, 100)
      .left;
}

MINMAXINFO defaultMinMaxInfo(const Window& w) {
  MINMAXINFO mmi;
  int f = frameOf(w);
  int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  if (!isTopLevel(w)) {
    if (Window* parent = windowFromHandle(w.parent)) {
      cx = parent->client.right - parent->client.left;
      cy = parent->client.bottom - parent->client.top;
    }
  }
  // Maximised, the frame falls outside the area: a 640 by 480 screen and a frame of 4 give 648 by
  // 488 at -4, -4, leaving the inside to fill the screen. For a child the parent's client area
  // takes the screen's place.
  mmi.ptMaxSize = POINT{cx + 2 * f, cy + 2 * f};
  mmi.ptMaxPosition = POINT{-f, -f};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = mmi.ptMaxSize;
  return mmi;
}

void recalcClient(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  // The handler shrinks a copy of the window rectangle in parent coordinates, and the result is
  // made relative to the window. For a window at 100, 50, an answer starting at 104, 74 is stored
  // as a client area starting at 4, 24.
  RECT r = w->rect;
  SendMessage(hwnd, WM_NCCALCSIZE, FALSE, PtrToLParam(&r));
  if (!(w = windowFromHandle(hwnd))) return;
  w->client = offsetRect(r, -w->rect.left, -w->rect.top);
}

void placeWindow(HWND hwnd, const RECT& rect, bool frameChanged) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  bool sized = rect.right - rect.left != w->rect.right - w->rect.left ||
               rect.bottom - rect.top != w->rect.bottom - w->rect.top;
  w->rect = rect;
  // A plain move skips the recalculation, because the client area is stored relative to the window
  // and moves with it.
  if (sized || frameChanged) recalcClient(hwnd);
  if ((w = windowFromHandle(hwnd)) && frameChanged) w->ncPaint = true;
}

WindowState windowState(const Window& w) {
  if (w.style & WS_MINIMIZE) return WindowState::Minimized;
  if (w.style & WS_MAXIMIZE) return WindowState::Maximized;
  return WindowState::Normal;
}

// The first free place for an icon along the bottom of the parent.
static POINT iconSlot(const Window& w) {
  int spacing = GetSystemMetrics(SM_CXICONSPACING);
  Window* parent = windowFromHandle(w.parent);
  int height = parent ? parent->client.bottom - parent->client.top : GetSystemMetrics(SM_CYSCREEN);
  // Room below for two lines of title.
  int y = height - GetSystemMetrics(SM_CYICONSPACING) - 6;
  for (int slot = 0;; ++slot) {
    // Centres the icon in its slot: with a spacing of 75 and an icon 32 wide, the slots start at
    // 21, 96 and 171.
    POINT p{slot * spacing + (spacing - GetSystemMetrics(SM_CXICON)) / 2, y};
    bool taken =
        parent && std::any_of(parent->children.begin(), parent->children.end(), [&](HWND h) {
          Window* o = windowFromHandle(h);
          // A slot is taken only when another minimised window has exactly this position, so an
          // icon moved elsewhere frees its slot.
          return o && o != &w && (o->style & WS_MINIMIZE) && o->iconPos.x == p.x && o->iconPos.y == p.y;
        });
    if (!taken) return p;
  }
}

void setWindowState(HWND hwnd, WindowState state, bool) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  WindowState current = windowState(*w);
  if (current == state) return;
  // Saved only when leaving the normal state. Going from maximised to minimised keeps the earlier
  // rectangle, so a later restore does not take the maximised size for the normal one.
  if (current == WindowState::Normal) w->normalRect = w->rect;
  RECT target = w->normalRect;
  if (state == WindowState::Minimized) {
    w->restoreMaximized = current == WindowState::Maximized;
    // The icon's place is picked once and remembered, so minimising again returns it to where it
    // was.
    if (!w->hasIconPos) {
      w->iconPos = iconSlot(*w);
      w->hasIconPos = true;
    }
    target = RECT{w->iconPos.x, w->iconPos.y, w->iconPos.x + GetSystemMetrics(SM_CXICON),
                  w->iconPos.y + GetSystemMetrics(SM_CYICON)};
    w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
  } else if (state == WindowState::Maximized) {
    w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    MINMAXINFO mmi = defaultMinMaxInfo(*w);
    // The program may change the size and position before they are used, and may also destroy the
    // window, hence the new lookup.
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, PtrToLParam(&mmi));
    if (!(w = windowFromHandle(hwnd))) return;
    target = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                  mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
  } else {
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
  }
  placeWindow(hwnd, target, true);
}

void sendSizeMove(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  // Set before sending, so a handler that calls SetWindowPos does not set off this first pair of
  // messages again.
  w->sizeMoveSent = true;
  WPARAM kind = SIZE_RESTORED;
  if (w->style & WS_MINIMIZE) kind = SIZE_MINIMIZED;
  if (w->style & WS_MAXIMIZE) kind = SIZE_MAXIMIZED;
  int cw = w->client.right - w->client.left, ch = w->client.bottom - w->client.top;
  SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(WORD(cw), WORD(ch)));
  if (!(w = windowFromHandle(hwnd))) return;
  // The position reported is that of the client area in the parent's coordinates, not that of the
  // window's outer corner.
  SendMessage(hwnd, WM_MOVE, 0,
              MAKELPARAM(WORD(w->rect.left + w->client.left), WORD(w->rect.top + w->client.top)));
}

void raiseWindow(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return;
  Window* parent = windowFromHandle(w->parent);
  if (!parent) return;
  std::erase(parent->children, hwnd);
  parent->children.insert(parent->children.begin(), hwnd);
  if (!isTopLevel(*w)) return;
  // Windows it owns stay above it.
  std::vector<HWND> owned;
  // Gathered before raising, since each raise reorders the list being read.
  for (HWND h : parent->children)
    if (Window* o = windowFromHandle(h); o && o->owner == hwnd) owned.push_back(h);
  // Raised from the lowest up to keep their order: owned windows A above B are raised as B, then
  // A, and end as A, B, owner. The recursion brings along the windows those own.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) raiseWindow(*it);
}

}  // namespace w16::user

using namespace w16::user;

void SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Window* w = windowFromHandle(hwnd);
  if (!w || isDesktop(hwnd)) return;
  RECT old = w->rect;
  RECT r = old;
  if (!(flags & SWP_NOMOVE)) r = offsetRect(r, x - r.left, y - r.top);
  if (!(flags & SWP_NOSIZE)) {
    r.right = r.left + std::max(width, 0);
    r.bottom = r.top + std::max(height, 0);
  }
  bool sized = r.right - r.left != old.right - old.left || r.bottom - r.top != old.bottom - old.top;
  RECT oldClient = w->client;
  if (!(flags & SWP_NOZORDER)) {
    Window* parent = windowFromHandle(w->parent);
    if (insertAfter == HWND_TOP) {
      raiseWindow(hwnd);
    } else if (parent) {
      std::erase(parent->children, hwnd);
      // The window has already been taken out, so the search sees only the others. Moving C behind
      // A in A, B, C gives A, C, B; an insertAfter that is not among the siblings puts the window
      // at the bottom.
      auto at = insertAfter == HWND_BOTTOM
                    ? parent->children.end()
                    : std::find(parent->children.begin(), parent->children.end(), insertAfter);
      if (at != parent->children.end()) ++at;
      parent->children.insert(at, hwnd);
    }
  }
  bool showing = (flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE);
  if (showing) w->style |= WS_VISIBLE;
  if (showing) traceShown(hwnd);
  if ((flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
    w->style &= ~WS_VISIBLE;
    // The window is no longer visible at this point, and activateAnother leaves it out as well.
    if (windowSystem().active == hwnd) activateAnother(hwnd);
  }
  placeWindow(hwnd, r, (flags & SWP_FRAMECHANGED) != 0);
  if (!(w = windowFromHandle(hwnd))) return;
  // Moving an icon updates its remembered place, which the next minimise will use.
  if (w->style & WS_MINIMIZE) w->iconPos = POINT{r.left, r.top};
  if (!(flags & SWP_NOACTIVATE) && isTopLevel(*w) && (w->style & WS_VISIBLE)) activateWindow(hwnd, false);
  if (!(w = windowFromHandle(hwnd))) return;
  UINT classStyle = w->cls->style;
  // Compared with the client area from before the call, because the redraw styles concern the
  // client size, not the outer size.
  bool widthChanged = w->client.right - w->client.left != oldClient.right - oldClient.left;
  bool heightChanged = w->client.bottom - w->client.top != oldClient.bottom - oldClient.top;
  if ((widthChanged && (classStyle & CS_HREDRAW)) || (heightChanged && (classStyle & CS_VREDRAW))) {
    invalidateClient(*w, nullptr, true);
    w->ncPaint = true;
  }
  refreshScreen();
  if (!(w = windowFromHandle(hwnd))) return;
  // The first time the window is visible here it gets both messages even if nothing changed, and
  // the return keeps them from being sent twice.
  if (!w->sizeMoveSent && (w->style & WS_VISIBLE)) {
    sendSizeMove(hwnd);
    return;
  }
  if (sized) {
    WPARAM kind = (w->style & WS_MAXIMIZE)   ? SIZE_MAXIMIZED
                  : (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED
                                             : SIZE_RESTORED;
    SendMessage(hwnd, WM_SIZE, kind,
                MAKELPARAM(WORD(w->client.right - w->client.left), WORD(w->client.bottom - w->client.top)));
  }
  if (!(w = windowFromHandle(hwnd))) return;
  // Also catches a client area that shifted inside an unmoved window, for example after a frame
  // change.
  if (r.left + w->client.left != old.left + oldClient.left ||
      r.top + w->client.top != old.top + oldClient.top)
    SendMessage(hwnd, WM_MOVE, 0,
                MAKELPARAM(WORD(w->rect.left + w->client.left), WORD(w->rect.top + w->client.top)));
}

void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  SetWindowPos(hwnd, HWND(), x, y, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Without SWP_NOACTIVATE, a visible top-level window is activated as well as raised.
void BringWindowToTop(HWND hwnd) { SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }
