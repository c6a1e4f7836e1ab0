// ShowWindow and its SW_ codes.
#include "kernel/trace.h"
#include "user/window_ops.h"

namespace w16::user {

// A window from 10,20 to 110,70 is traced as left 10, top 20, width 100, height 50.
void traceShown(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  if (!w || !isTopLevel(*w) || !tracing()) return;
  RECT r = screenWindowRect(*w);
  trace({"window", w->cls->name, w->title, std::to_string(r.left), std::to_string(r.top),
         std::to_string(r.right - r.left), std::to_string(r.bottom - r.top)});
}

}  // namespace w16::user

using namespace w16::user;

// Returns whether the window was visible before the call, not whether it worked. Messages sent on
// the way can destroy the window, so w is looked up again after them before it is used.
BOOL ShowWindow(HWND hwnd, int cmdShow) {
  Window* w = windowFromHandle(hwnd);
  if (!w || isDesktop(hwnd)) return FALSE;
  WindowSystem& ws = windowSystem();
  BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  WindowState current = windowState(*w);
  WindowState target = current;
  bool activate = false;
  // An icon that was maximized before goes back to maximized; everything else restores to normal.
  // SW_RESTORE on a window that is maximized now therefore gives a normal one.
  WindowState restored = (current == WindowState::Minimized && w->restoreMaximized) ? WindowState::Maximized
                                                                                    : WindowState::Normal;
  switch (cmdShow) {
    case SW_HIDE: {
      if (!wasVisible) return FALSE;
      SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
      // Destroyed by its own WM_SHOWWINDOW handler: it was visible before, so the answer is still
      // TRUE.
      if (!(w = windowFromHandle(hwnd))) return TRUE;
      w->style &= ~WS_VISIBLE;
      if (ws.active == hwnd) activateAnother(hwnd);
      // Focus is tested only now because activateAnother may already have moved it. Focus or
      // capture held by a descendant is dropped too, since it is hidden along with this window.
      if (ws.focus && (ws.focus == hwnd || IsChild(hwnd, ws.focus))) SetFocus(HWND());
      if (ws.capture && (ws.capture == hwnd || IsChild(hwnd, ws.capture))) ReleaseCapture();
      refreshScreen();
      return TRUE;
    }
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      target = restored;
      activate = true;
      break;
    case SW_SHOWNOACTIVATE:
      target = restored;
      break;
    case SW_SHOWMINIMIZED:
      target = WindowState::Minimized;
      activate = true;
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      target = WindowState::Minimized;
      break;
    case SW_SHOWMAXIMIZED:
      target = WindowState::Maximized;
      activate = true;
      break;
    // The show codes from here on leave target equal to current, so a minimized window is shown as
    // an icon.
    case SW_SHOW:
      activate = true;
      break;
    case SW_SHOWNA:
      break;
    default:
      return wasVisible;
  }
  // The message goes out only when visibility really changes, and before the WS_VISIBLE bit is
  // set.
  if (!wasVisible) {
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = windowFromHandle(hwnd))) return FALSE;
  }
  bool stateChanged = target != current;
  if (stateChanged) setWindowState(hwnd, target, false);
  if (!(w = windowFromHandle(hwnd))) return wasVisible;
  w->style |= WS_VISIBLE;
  if (!wasVisible) traceShown(hwnd);
  // An icon takes no keyboard input, so focus inside the window is dropped before activation is
  // settled.
  if (target == WindowState::Minimized && ws.focus && (ws.focus == hwnd || IsChild(hwnd, ws.focus)))
    SetFocus(HWND());
  if (isTopLevel(*w)) {
    if (activate) {
      activateWindow(hwnd, false);
    } else if (cmdShow == SW_MINIMIZE && ws.active == hwnd) {
      // The next window takes over; a lone icon stays active without focus.
      for (HWND h : desktopWindow().children) {
        // The desktop's children run from top to bottom, so the first visible, enabled window
        // other than this one is the topmost candidate. The loop ends right after activating it,
        // so a change to the list by that call does no harm to the iteration.
        Window* o = windowFromHandle(h);
        if (h != hwnd && o && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) {
          activateWindow(h, false);
          break;
        }
      }
    }
  }
  if (stateChanged && target == WindowState::Normal && (w = windowFromHandle(hwnd)))
    invalidateClient(*w, nullptr, true);
  refreshScreen();
  // Sent after a change of state, and also on a first show without one, as long as sizeMoveSent is
  // still false.
  if ((w = windowFromHandle(hwnd)) && (stateChanged || !w->sizeMoveSent)) sendSizeMove(hwnd);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  return w && isReallyVisible(*w);
}

// The && turns the style bit into 1, so callers get TRUE and not the raw mask.
BOOL IsIconic(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

BOOL IsWindow(HWND hwnd) { return windowFromHandle(hwnd) ? TRUE : FALSE; }
