// The message queue: posting, sending, retrieving, dispatching.
#include <deque>

#include "user/dde/progman_server.h"
#include "user/message_internal.h"

namespace w16::user {
namespace {

// Only posted messages are stored. WM_QUIT is kept as a flag, so several PostQuitMessage calls
// give one WM_QUIT carrying the last exit code; paint messages are made up on retrieval from the
// state of the windows.
struct Queue {
  std::deque<MSG> posted;
  bool quit = false;
  int quitCode = 0;
  DWORD lastTime = 0;
  POINT lastPos{};
  std::vector<bool> sendStack;  // true: inside SendMessage
};

constexpr std::size_t kMaxPosted = 10000;

// Created on first use and never deleted. A window system reset assigns an empty Queue to the same
// object, so references to it stay valid while its contents go.
Queue& queue() {
  static Queue* q = [] {
    auto* created = new Queue;
    onWindowSystemReset([] { queue() = Queue{}; });
    return created;
  }();
  return *q;
}

struct SendScope {
  explicit SendScope(bool sent) { queue().sendStack.push_back(sent); }
  ~SendScope() { queue().sendStack.pop_back(); }
};

// The first window (parents before children, top before bottom) that needs
// painting and passes the filter.
Window* windowToPaint(Window& w, HWND filter) {
  if (!(w.style & WS_VISIBLE)) return nullptr;
  // A window that fails the filter is still searched below, as the filter window may lie deeper in
  // the tree.
  bool passes = !filter || w.handle == filter || IsChild(filter, w.handle);
  if (passes && (!w.update.empty() || w.ncPaint) && !isDesktop(w.handle)) return &w;
  if (w.style & WS_MINIMIZE) return nullptr;
  for (HWND h : w.children)
    if (Window* c = windowFromHandle(h))
      if (Window* found = windowToPaint(*c, filter)) return found;
  return nullptr;
}

bool inRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

void noteRetrieved(const MSG& msg) {
  queue().lastTime = msg.time;
  queue().lastPos = msg.pt;
}

// Tries the sources in a fixed order: posted messages, input, quit, paint, timers. WM_QUIT thus
// waits until matching posted and input messages are gone, and painting comes after all three. It
// neither polls nor waits on the backend; its callers do.
bool peekOnce(MSG& msg, HWND hwnd, UINT first, UINT last, bool remove) {
  Queue& q = queue();
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!passesFilter(*it, hwnd, first, last)) continue;
    msg = *it;
    if (remove) q.posted.erase(it);
    noteRetrieved(msg);
    return true;
  }
  if (takeInputMessage(msg, hwnd, first, last, remove)) {
    noteRetrieved(msg);
    return true;
  }
  // Neither hwnd nor the range is tested, so a loop with a narrow filter still learns of the quit.
  if (q.quit) {
    msg = MSG{};
    msg.message = WM_QUIT;
    msg.wParam = WPARAM(q.quitCode);
    msg.time = backend().now();
    msg.pt = cursorPosition();
    if (remove) q.quit = false;
    return true;
  }
  // Nothing is taken off a queue here, even with remove set: the same window is found again until
  // its update area and ncPaint are cleared.
  if (inRange(WM_PAINT, first, last) || inRange(WM_PAINTICON, first, last))
    if (Window* w = windowToPaint(desktopWindow(), hwnd)) {
      msg = MSG{};
      msg.hwnd = w->handle;
      bool icon = (w->style & WS_MINIMIZE) && w->cls->icon;
      msg.message = icon ? WM_PAINTICON : WM_PAINT;
      msg.wParam = icon ? 1 : 0;
      msg.time = backend().now();
      msg.pt = cursorPosition();
      // The outer test passes if either message is in range. With a range of WM_PAINT alone, a
      // minimised window with an icon yields WM_PAINTICON, which is refused here.
      if (passesFilter(msg, hwnd, first, last)) {
        noteRetrieved(msg);
        return true;
      }
    }
  if (takeTimerMessage(msg, hwnd, first, last, remove)) {
    noteRetrieved(msg);
    return true;
  }
  return false;
}

}  // namespace

void postMessageFirst(const MSG& msg) { queue().posted.push_front(msg); }

bool passesFilter(const MSG& msg, HWND hwnd, UINT first, UINT last) {
  if (hwnd && msg.hwnd != hwnd && !IsChild(hwnd, msg.hwnd)) return false;
  return inRange(msg.message, first, last);
}

LRESULT callWindowProcOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = windowFromHandle(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, message, wParam, lParam);
}

// Returns true when finished() says so, false on WM_QUIT. A filter that returns true has consumed
// the message, which is then neither translated nor dispatched.
bool runModalLoop(const std::function<bool()>& finished, const std::function<bool(MSG&)>& filter) {
  MSG msg;
  while (!finished()) {
    // Waiting may run automation that finishes the loop without a message.
    if (!PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      // Retrieval cleared the quit flag, so it is set again for the loop outside this one.
      PostQuitMessage(int(msg.wParam));
      return false;
    }
    if (filter && filter(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return true;
}

}  // namespace w16::user

using namespace w16::user;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    if (message == WM_DDE_INITIATE) ensureProgmanServer();
    // A copy, as the procedures called may create or destroy windows and so change the list.
    std::vector<HWND> tops = desktopWindow().children;
    for (HWND h : tops) SendMessage(h, message, wParam, lParam);
    return 0;
  }
  SendScope scope(true);
  return callWindowProcOf(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    for (HWND h : desktopWindow().children) PostMessage(h, message, wParam, lParam);
    return TRUE;
  }
  // A null window is allowed, as PostAppMessage needs; DispatchMessage later drops such a message
  // unless it is a timer with a procedure.
  if (hwnd && !IsWindow(hwnd)) return FALSE;
  auto& q = queue();
  if (q.posted.size() >= kMaxPosted) return FALSE;
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = backend().now();
  msg.pt = cursorPosition();
  q.posted.push_back(msg);
  return TRUE;
}

BOOL PostAppMessage(HTASK, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessage(HWND(), message, wParam, lParam);
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  MSG local;
  MSG& m = msg ? *msg : local;
  bool removing = (remove & PM_REMOVE) != 0;
  if (peekOnce(m, hwnd, first, last, removing)) return TRUE;
  // The backend is presented and polled only when no message matched; the sources are then tried
  // once more for what the poll brought.
  backend().present();
  backend().poll();
  return peekOnce(m, hwnd, first, last, removing) ? TRUE : FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  MSG local;
  MSG& m = msg ? *msg : local;
  for (;;) {
    if (peekOnce(m, hwnd, first, last, true)) return m.message == WM_QUIT ? FALSE : TRUE;
    backend().present();
    backend().wait(nextTimerDue());
  }
}

void WaitMessage() {
  MSG m;
  if (peekOnce(m, HWND(), 0, 0, false)) return;
  backend().present();
  backend().wait(nextTimerDue());
}

void PostQuitMessage(int exitCode) {
  queue().quit = true;
  queue().quitCode = exitCode;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    if (auto proc = reinterpret_cast<TIMERPROC>(LParamToPtrRaw(msg->lParam))) {
      // The timer procedure stands in for the window procedure and gets the present tick count,
      // not msg->time. It needs no window, so this comes before the hwnd test.
      proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
      return 0;
    }
  }
  if (!msg->hwnd) return 0;
  // Makes InSendMessage false for the procedure even when this dispatch runs inside a send, for
  // instance from a modal loop.
  SendScope scope(false);
  if (msg->message == WM_PAINT || msg->message == WM_PAINTICON) {
    if (Window* w = windowFromHandle(msg->hwnd)) w->paintedSinceDispatch = false;
    LRESULT r = callWindowProcOf(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    // A procedure that neither painted nor validated would get WM_PAINT
    // for ever: the frame is drawn and the area counts as painted.
    if (Window* w = windowFromHandle(msg->hwnd); w && !w->paintedSinceDispatch) {
      if (w->ncPaint) paintNonClient(msg->hwnd);
      if ((w = windowFromHandle(msg->hwnd))) {
        w->update.clear();
        w->erase = false;
        w->ncPaint = false;
      }
    }
    return r;
  }
  return callWindowProcOf(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() { return queue().lastTime; }
DWORD GetMessagePos() { return DWORD(MAKELONG(WORD(queue().lastPos.x), WORD(queue().lastPos.y))); }
BOOL InSendMessage() { return !queue().sendStack.empty() && queue().sendStack.back(); }

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

DWORD GetTickCount() { return backend().now(); }
DWORD GetCurrentTime() { return backend().now(); }

// Skips the queue: the paint message is built here and dispatched before the call returns, ahead
// of everything that waits. A hidden window, or one with nothing to paint, gets no message.
void UpdateWindow(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  if (!w || !isReallyVisible(*w) || (w->update.empty() && !w->ncPaint)) return;
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = ((w->style & WS_MINIMIZE) && w->cls->icon) ? WM_PAINTICON : WM_PAINT;
  msg.wParam = msg.message == WM_PAINTICON ? 1 : 0;
  msg.time = GetTickCount();
  // Sent, not posted, but with the same care for procedures that do not paint.
  SendScope scope(true);
  DispatchMessage(&msg);
}
