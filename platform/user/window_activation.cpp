// Activation, focus, enabling and capture.
#include "gdi/gdi_internal.h"
#include "user/backend.h"
#include "user/window_ops.h"

namespace w16::user {

// Moves activation, keyboard focus and mouse capture between windows, keeping all three as handles
// in the shared window system. activateWindow tells the old window first, then records, raises and
// tells the new one. SetFocus activates the target's top-level window before handing over the
// focus, and activateWindow may call SetFocus in turn. Sent messages can run code that destroys
// windows, so handles are checked again after them.
static void sendActivateApp(BOOL active, HWND except) {
  // Works on a copy, since a handler may create, destroy or restack windows while the loop runs.
  std::vector<HWND> tops = desktopWindow().children;
  for (HWND h : tops)
    if (h != except && IsWindow(h)) SendMessage(h, WM_ACTIVATEAPP, WPARAM(active), 0);
}

void activateWindow(HWND hwnd, bool byClick) {
  WindowSystem& ws = windowSystem();
  HWND old = ws.active;
  if (hwnd && !windowFromHandle(hwnd)) return;
  if (hwnd == old) {
    if (!hwnd) return;
    raiseWindow(hwnd);
    // An icon restored while active takes the focus back.
    HWND focus = ws.focus;
    if (!IsIconic(hwnd) && focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
    return;
  }
  if (old && windowFromHandle(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd.value, WORD(IsIconic(old))));
  }
  if (!hwnd) {
    ws.active = HWND();
    sendActivateApp(FALSE, HWND());
    if (ws.focus) SetFocus(HWND());
    return;
  }
  if (!old || !windowFromHandle(old)) sendActivateApp(TRUE, HWND());
  // The messages above may have destroyed the new window, and ws.active must not take a dead
  // handle.
  if (!windowFromHandle(hwnd)) return;
  // Recorded before WM_ACTIVATE goes out, so a handler that calls SetFocus on this window finds it
  // active already and does not activate it again.
  ws.active = hwnd;
  raiseWindow(hwnd);
  SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
  SendMessage(hwnd, WM_ACTIVATE, byClick ? WA_CLICKACTIVE : WA_ACTIVE,
              MAKELPARAM(old.value, WORD(IsIconic(hwnd))));
  // On a palette display the window may now realise its palette in the foreground.
  if (windowFromHandle(hwnd) && gdi::displayColours() == 256) SendMessage(hwnd, WM_QUERYNEWPALETTE, 0, 0);
  // A window that took activation without the default handling loses the
  // focus the previous one held.
  if (ws.focus && ws.active == hwnd && ws.focus != hwnd && !IsChild(hwnd, ws.focus)) SetFocus(HWND());
}

void activateAnother(HWND leaving) {
  for (HWND h : desktopWindow().children) {
    Window* w = windowFromHandle(h);
    // The list runs topmost first, so the highest usable window wins. The loop returns right after
    // activating, because raising a window changes the list being walked.
    if (h == leaving || !w || !(w->style & WS_VISIBLE) || (w->style & WS_DISABLED) || w->destroying) continue;
    activateWindow(h, false);
    return;
  }
  activateWindow(HWND(), false);
}

void requestClose() {
  HWND target = windowSystem().active;
  if (!target) target = GetTopWindow(HWND());
  if (target)
    PostMessage(target, WM_SYSCOMMAND, SC_CLOSE, 0);
  else
    PostQuitMessage(0);
}

}  // namespace w16::user

using namespace w16::user;

HWND SetActiveWindow(HWND hwnd) {
  HWND old = windowSystem().active;
  Window* w = windowFromHandle(hwnd);
  if (!w || isDesktop(hwnd) || !isTopLevel(*w)) return old;
  activateWindow(hwnd, false);
  refreshScreen();
  return old;
}

HWND GetActiveWindow() { return windowSystem().active; }

HWND SetFocus(HWND hwnd) {
  WindowSystem& ws = windowSystem();
  HWND previous = ws.focus;
  if (hwnd) {
    Window* w = windowFromHandle(hwnd);
    if (!w || isDesktop(hwnd)) return previous;
    HWND top = topLevelOf(hwnd);
    if (top && top != ws.active) {
      activateWindow(top, false);
      refreshScreen();
      if (!IsWindow(hwnd)) return previous;
    }
  }
  // Read again because the activation may already have moved the focus. The caller still gets the
  // focus from before the call.
  HWND old = ws.focus;
  if (old == hwnd) return previous;
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, hwnd.value, 0);
  if (hwnd && !IsWindow(hwnd)) return previous;
  ws.focus = hwnd;
  if (hwnd) SendMessage(hwnd, WM_SETFOCUS, old.value, 0);
  return previous;
}

HWND GetFocus() { return windowSystem().focus; }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = windowFromHandle(hwnd);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // No change sends no message: enabling an enabled window compares true with !FALSE and returns
  // FALSE.
  if (bool(enable) == !wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    WindowSystem& ws = windowSystem();
    // Neither a disabled window nor a child inside it may keep the focus; the capture follows the
    // same rule.
    if (ws.focus && (ws.focus == hwnd || IsChild(hwnd, ws.focus))) SetFocus(HWND());
    if (ws.capture && (ws.capture == hwnd || IsChild(hwnd, ws.capture))) ReleaseCapture();
  }
  SendMessage(hwnd, WM_ENABLE, WPARAM(enable ? TRUE : FALSE), 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  return w && !(w->style & WS_DISABLED);
}

HWND SetCapture(HWND hwnd) {
  WindowSystem& ws = windowSystem();
  HWND old = ws.capture;
  // A null or dead handle leaves the capture as it was; ReleaseCapture is the way to clear it.
  if (windowFromHandle(hwnd)) ws.capture = hwnd;
  return old;
}

void ReleaseCapture() { windowSystem().capture = HWND(); }
HWND GetCapture() { return windowSystem().capture; }
