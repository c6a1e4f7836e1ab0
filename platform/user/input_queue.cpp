// Input: events from the backend become mouse and keyboard messages when
// they are retrieved (so hit testing sees the windows as they are then).
#include <cstdlib>
#include <deque>
#include <optional>

#include "user/message_internal.h"
#include "user/window_ops.h"

namespace w16::user {
namespace {

// What must be fixed when the event arrives is stored with it: by the time the message is
// retrieved, the async table may already reflect later events.
struct RawEvent {
  InputEvent event;
  DWORD time = 0;
  WPARAM mouseKeys = 0;  // MK_ flags after the event
  bool wasDown = false;  // keys: the previous state
  bool alt = false;
  bool ctrl = false;
  // Kept once made, so that peeking again does not repeat the hit test, the activation or the
  // double-click check.
  std::optional<MSG> converted;
};

struct ClickMemory {
  HWND hwnd;
  UINT message = 0;
  DWORD time = 0;
  POINT point{};
};

// async follows events as they arrive, sync as they leave the queue, so GetKeyState agrees with
// the message being handled and GetAsyncKeyState with the present.
struct InputState {
  std::deque<RawEvent> raw;
  POINT cursor{};
  BYTE async[256] = {};
  BYTE sync[256] = {};
  POINT lastMovePoint{-1, -1};
  HWND lastMoveTarget;
  ClickMemory lastClick;
  UINT doubleClickTime = 500;
};

// Made on first use and never freed; a reset assigns a fresh state in place, so references to it
// stay valid.
InputState& input() {
  static InputState* s = [] {
    auto* created = new InputState;
    onWindowSystemReset([] { input() = InputState{}; });
    return created;
  }();
  return *s;
}

bool down(const BYTE* keys, int vk) { return (keys[vk & 0xFF] & 0x80) != 0; }

WPARAM mouseKeysOf(const BYTE* keys) {
  WPARAM mk = 0;
  if (down(keys, VK_LBUTTON)) mk |= MK_LBUTTON;
  if (down(keys, VK_RBUTTON)) mk |= MK_RBUTTON;
  if (down(keys, VK_MBUTTON)) mk |= MK_MBUTTON;
  if (down(keys, VK_SHIFT)) mk |= MK_SHIFT;
  if (down(keys, VK_CONTROL)) mk |= MK_CONTROL;
  return mk;
}

int buttonKey(int button) { return button == 1 ? VK_RBUTTON : button == 2 ? VK_MBUTTON : VK_LBUTTON; }

// Bit 7 means held; bit 0 is the toggle, which flips only on a change from up to down. From 0x00,
// a press gives 0x81, the release 0x01, the next press 0x80; auto-repeat flips nothing.
void setKey(BYTE* keys, int vk, bool isDown) {
  BYTE& k = keys[vk & 0xFF];
  if (isDown && !(k & 0x80)) k ^= 0x01;
  k = BYTE(isDown ? (k | 0x80) : (k & ~0x80));
}

// The key changes an event makes, applied to a key table.
void applyEvent(BYTE* keys, const InputEvent& e) {
  using K = InputEvent::Kind;
  if (e.kind == K::ButtonDown || e.kind == K::ButtonUp)
    setKey(keys, buttonKey(e.button), e.kind == K::ButtonDown);
  if (e.kind == K::KeyDown || e.kind == K::KeyUp) setKey(keys, e.virtualKey, e.kind == K::KeyDown);
}

UINT buttonMessage(int button, bool isDown, bool client) {
  UINT base = client ? (button == 1   ? WM_RBUTTONDOWN
                        : button == 2 ? WM_MBUTTONDOWN
                                      : WM_LBUTTONDOWN)
                     : (button == 1   ? WM_NCRBUTTONDOWN
                        : button == 2 ? WM_NCMBUTTONDOWN
                                      : WM_NCLBUTTONDOWN);
  return isDown ? base : base + 1;
}

// Climbs from child to parent while the answer is HTTRANSPARENT and leaves target at the window
// that answered. The window is looked up after the send, which may have destroyed it.
LRESULT hitTest(HWND& target, POINT p) {
  for (;;) {
    LRESULT hit = SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(WORD(p.x), WORD(p.y)));
    Window* w = windowFromHandle(target);
    if (hit != HTTRANSPARENT || !w || !(w->style & WS_CHILD)) return hit;
    target = w->parent;
  }
}

// Converts a mouse event; false: it produces no message.
bool convertMouse(RawEvent& r, MSG& msg) {
  InputState& s = input();
  const InputEvent& e = r.event;
  POINT p = e.point;
  HWND target;
  // With a capture this stays HTCLIENT: no hit test is made, and the message has client
  // coordinates even outside the window, where they can be negative.
  LRESULT hit = HTCLIENT;
  HWND capture = windowSystem().capture;
  bool isDown = e.kind == InputEvent::Kind::ButtonDown;
  if (capture && IsWindow(capture)) {
    target = capture;
  } else {
    target = WindowFromPoint(p);
    Window* w = windowFromHandle(target);
    if (!w) return false;
    if (w->style & WS_DISABLED) {
      if (isDown) MessageBeep(0);
      return false;
    }
    hit = hitTest(target, p);
  }
  UINT message;
  bool client = hit == HTCLIENT;
  if (e.kind == InputEvent::Kind::MouseMove) {
    message = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
  } else {
    message = buttonMessage(e.button, isDown, client);
  }
  bool isMove = e.kind == InputEvent::Kind::MouseMove;
  if (isMove && p.x == s.lastMovePoint.x && p.y == s.lastMovePoint.y && target == s.lastMoveTarget)
    return false;
  s.lastMovePoint = p;
  s.lastMoveTarget = target;
  // A press in an inactive top-level window settles activation first. The window may accept or
  // refuse it, and in either case eat the press, which then yields no message.
  if (isDown && !capture) {
    HWND top = topLevelOf(target);
    if (top && top != windowSystem().active) {
      LRESULT how = SendMessage(target, WM_MOUSEACTIVATE, top.value, MAKELPARAM(WORD(hit), WORD(message)));
      if (how != MA_NOACTIVATE && how != MA_NOACTIVATEANDEAT) {
        activateWindow(top, true);
        refreshScreen();
      }
      if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT || !IsWindow(target)) return false;
    }
  }
  if (!capture) {
    SendMessage(target, WM_SETCURSOR, target.value, MAKELPARAM(WORD(hit), WORD(message)));
    if (!IsWindow(target)) return false;
  }
  if (isDown) {
    Window* w = windowFromHandle(target);
    bool wantsDouble = !client || (w && (w->cls->style & CS_DBLCLKS));
    ClickMemory& last = s.lastClick;
    int dx = std::abs(p.x - last.point.x), dy = std::abs(p.y - last.point.y);
    // With the default 500 ms, presses at 1000 and 1400 can pair up, but not at 1000 and 1600.
    // Comparing the message keeps a left and a right press apart.
    if (wantsDouble && last.hwnd == target && last.message == message &&
        r.time - last.time <= s.doubleClickTime && dx <= GetSystemMetrics(SM_CXDOUBLECLK) &&
        dy <= GetSystemMetrics(SM_CYDOUBLECLK)) {
      message += 2;  // the DBLCLK message of the same button
      // Cleared, so that a quick third press counts as a single click again.
      last = ClickMemory{};
    } else {
      last = ClickMemory{target, message, r.time, p};
    }
  }
  msg = MSG{};
  msg.hwnd = target;
  msg.message = message;
  msg.time = r.time;
  msg.pt = p;
  if (client) {
    POINT c = p;
    ScreenToClient(target, &c);
    msg.wParam = r.mouseKeys;
    msg.lParam = MAKELPARAM(WORD(c.x), WORD(c.y));
  } else {
    msg.wParam = WPARAM(hit);
    msg.lParam = MAKELPARAM(WORD(p.x), WORD(p.y));
  }
  return true;
}

bool convertKey(RawEvent& r, MSG& msg) {
  const InputEvent& e = r.event;
  WindowSystem& ws = windowSystem();
  HWND target = ws.focus;
  // Without a focus the active window gets the key, as a system key message.
  bool noFocus = !target || !IsWindow(target);
  if (noFocus) target = ws.active;
  if (!target || !IsWindow(target)) return false;
  bool isDown = e.kind == InputEvent::Kind::KeyDown;
  if (isDown && e.virtualKey == VK_ESCAPE && r.ctrl && !r.alt) {
    // Ctrl+Esc belongs to the desktop: the Task List, whatever has the focus.
    msg = MSG{};
    msg.hwnd = topLevelOf(ws.active ? ws.active : target);
    msg.message = WM_SYSCOMMAND;
    msg.wParam = SC_TASKLIST;
    msg.time = r.time;
    msg.pt = cursorPosition();
    return msg.hwnd.value != 0;
  }
  // Alt with Ctrl is left out, so that the pair gives ordinary key messages. VK_MENU is named
  // because r.alt is already false when Alt itself is released.
  bool system = noFocus || (r.alt && !r.ctrl) || e.virtualKey == VK_MENU || e.virtualKey == VK_F10;
  msg = MSG{};
  msg.hwnd = target;
  if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) {
    msg.message = system ? (isDown ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (isDown ? WM_KEYDOWN : WM_KEYUP);
    msg.wParam = WPARAM(e.virtualKey);
    // Repeat count 1, scan code in bits 16 to 23, then the flags. Without Alt, scan code 0x1E
    // gives 0x001E0001 on a first press and 0xC01E0001 on release.
    DWORD data = 1u | (DWORD(e.scanCode & 0xFF) << 16);
    if (e.extended) data |= 1u << 24;
    if (r.alt) data |= 1u << 29;
    if (!isDown || r.wasDown) data |= 1u << 30;
    if (!isDown) data |= 1u << 31;
    msg.lParam = LPARAM(data);
  }
  msg.time = r.time;
  msg.pt = cursorPosition();
  return true;
}

bool convert(RawEvent& r, MSG& msg) {
  switch (r.event.kind) {
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp:
      return convertMouse(r, msg);
    default:
      return convertKey(r, msg);
  }
}

bool isKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

}  // namespace

void deliverInput(const InputEvent& event) {
  InputState& s = input();
  RawEvent r;
  r.event = event;
  r.time = backend().now();
  using K = InputEvent::Kind;
  bool mouse = event.kind == K::MouseMove || event.kind == K::ButtonDown || event.kind == K::ButtonUp;
  if (mouse) {
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 640 wide, x = 700 becomes 639, so an event's point is never off the screen.
    r.event.point.x = std::clamp(int(event.point.x), 0, w - 1);
    r.event.point.y = std::clamp(int(event.point.y), 0, h - 1);
    s.cursor = r.event.point;
  } else {
    if (r.event.scanCode == 0) r.event.scanCode = scanCodeForKey(event.virtualKey);
    // Read before applyEvent below, after which a pressed key would always seem to have been down.
    r.wasDown = down(s.async, event.virtualKey);
  }
  applyEvent(s.async, r.event);
  // Taken after the event is applied: a left press carries MK_LBUTTON, its release does not.
  r.mouseKeys = mouseKeysOf(s.async);
  r.alt = down(s.async, VK_MENU);
  r.ctrl = down(s.async, VK_CONTROL);

  EVENTMSG record;
  record.time = r.time;
  switch (event.kind) {
    case K::MouseMove:
      record.message = WM_MOUSEMOVE;
      break;
    case K::ButtonDown:
      record.message = buttonMessage(event.button, true, true);
      break;
    case K::ButtonUp:
      record.message = buttonMessage(event.button, false, true);
      break;
    case K::KeyDown:
      record.message = (r.alt && !r.ctrl) || event.virtualKey == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN;
      break;
    case K::KeyUp:
      record.message = (r.alt && !r.ctrl) || event.virtualKey == VK_MENU ? WM_SYSKEYUP : WM_KEYUP;
      break;
  }
  if (mouse) {
    record.paramL = UINT(r.event.point.x);
    record.paramH = UINT(r.event.point.y);
  } else {
    record.paramL = UINT((r.event.scanCode & 0xFF) << 8 | (event.virtualKey & 0xFF));
    record.paramH = 1;
  }
  callJournalRecordHook(record);

  // Moves not yet looked at merge into one.
  if (event.kind == K::MouseMove && !s.raw.empty() && s.raw.back().event.kind == K::MouseMove &&
      !s.raw.back().converted) {
    // Only the newest position survives. A move already converted stays, as a peek may have handed
    // out its message.
    s.raw.back() = r;
    return;
  }
  s.raw.push_back(r);
}

// Corrects both tables without queuing an event, so no window gets a message for the change.
void keyChangedAcrossFocus(int virtualKey, bool down) {
  InputState& s = input();
  setKey(s.async, virtualKey, down);
  setKey(s.sync, virtualKey, down);
  forgetLoneAlt();
}

bool inputPending() { return !input().raw.empty(); }

bool takeInputMessage(MSG& out, HWND hwnd, UINT first, UINT last, bool remove) {
  InputState& s = input();
  while (!s.raw.empty()) {
    RawEvent& head = s.raw.front();
    if (!head.converted) {
      MSG m;
      if (!convert(head, m)) {
        // An event without a message still has to reach the sync table, or a released key could
        // look held in GetKeyState.
        applyEvent(s.sync, head.event);
        s.raw.pop_front();
        continue;
      }
      // Conversion may have sent messages that queued more input.
      s.raw.front().converted = m;
    }
    RawEvent& r = s.raw.front();
    MSG m = *r.converted;
    // Only the head is considered: input that the filter refuses blocks what is behind it, which
    // keeps the events in order.
    if (!passesFilter(m, hwnd, first, last)) return false;
    if (isKeyMessage(m.message) &&
        keyboardHookDiscards(remove ? HC_ACTION : HC_NOREMOVE, m.wParam, m.lParam)) {
      // A key that the hook discards is removed even on a peek, and the search goes on with the
      // next event.
      applyEvent(s.sync, r.event);
      s.raw.pop_front();
      continue;
    }
    // On a peek, the event and the sync table stay as they are for the retrieval to come.
    if (remove) {
      applyEvent(s.sync, r.event);
      s.raw.pop_front();
    }
    out = m;
    return true;
  }
  return false;
}

POINT cursorPosition() { return input().cursor; }
void setCursorPosition(POINT p) { input().cursor = p; }
BYTE asyncKeyState(int virtualKey) { return input().async[virtualKey & 0xFF]; }

}  // namespace w16::user

using namespace w16::user;

int GetKeyState(int virtualKey) {
  BYTE k = input().sync[virtualKey & 0xFF];
  // A held key gives a negative result and the toggle is bit 0: 0x81 gives 0xFF81, or -127, and
  // 0x01 gives 1.
  return int(std::int16_t((k & 0x80 ? 0xFF80 : 0) | (k & 0x01)));
}

int GetAsyncKeyState(int virtualKey) {
  BYTE k = input().async[virtualKey & 0xFF];
  return int(std::int16_t(k & 0x80 ? 0x8000 : 0));
}

void GetKeyboardState(BYTE* keys256) {
  if (keys256) std::copy(std::begin(input().sync), std::end(input().sync), keys256);
}

void GetCursorPos(POINT* point) {
  if (point) *point = input().cursor;
}

void SetCursorPos(int x, int y) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseMove;
  e.point = POINT{x, y};
  // As an event, the jump is clamped and can produce a mouse move message; the host cursor then
  // goes to the clamped point, not to the x and y asked for.
  deliverInput(e);
  backend().moveHostCursor(input().cursor);
}

UINT GetDoubleClickTime() { return input().doubleClickTime; }
// Zero restores the default of 500 ms.
void SetDoubleClickTime(UINT milliseconds) { input().doubleClickTime = milliseconds ? milliseconds : 500; }
BOOL SwapMouseButton(BOOL) { return FALSE; }
void ClipCursor(const RECT*) {}
