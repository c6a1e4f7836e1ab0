// Timers: due times on the backend's clock, WM_TIMER synthesised when the
// queue is otherwise empty, at most one pending per timer.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "user/message_internal.h"
#include "user/window_ops.h"

namespace w16::user {
namespace {

// A timer is identified by hwnd and id together. The due time is an absolute reading of
// backend().now(), and period is in milliseconds.
struct Timer {
  HWND hwnd;
  UINT id = 0;
  UINT period = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;
};

struct Timers {
  std::vector<Timer> list;
  UINT nextId = 0x100;
};

// The reset callback is registered once, with the first use. It drops every timer and starts
// nextId afresh.
Timers& timers() {
  static Timers* t = [] {
    auto* created = new Timers;
    onWindowSystemReset([] { timers() = Timers{}; });
    return created;
  }();
  return *t;
}

}  // namespace

DWORD tickMilliseconds() {
  static DWORD tick = [] {
    // Read once per run. Text that is not a number gives 0 and, like any value outside 1 to 10000,
    // falls back to 55.
    const char* v = std::getenv("VELUMO_TICK_MS");
    long ms = v ? std::strtol(v, nullptr, 10) : 55;
    return DWORD(ms >= 1 && ms <= 10000 ? ms : 55);
  }();
  return tick;
}

std::optional<DWORD> nextTimerDue() {
  const auto& list = timers().list;
  if (list.empty()) return std::nullopt;
  return std::min_element(list.begin(), list.end(),
                          [](const Timer& a, const Timer& b) { return a.due < b.due; })
      ->due;
}

bool takeTimerMessage(MSG& out, HWND hwnd, UINT first, UINT last, bool remove) {
  // A filter of 0, 0 accepts all messages; otherwise WM_TIMER must lie within it.
  if (!(first == 0 && last == 0) && (WM_TIMER < first || WM_TIMER > last)) return false;
  DWORD now = backend().now();
  Timer* best = nullptr;
  for (Timer& t : timers().list) {
    if (t.due > now) continue;
    if (hwnd && t.hwnd != hwnd && !IsChild(hwnd, t.hwnd)) continue;
    // The longest overdue timer wins, and on a tie the one earlier in the list.
    if (!best || t.due < best->due) best = &t;
  }
  if (!best) return false;
  out = MSG{};
  out.hwnd = best->hwnd;
  out.message = WM_TIMER;
  out.wParam = WPARAM(best->id);
  out.lParam = best->proc ? PtrToLParam(reinterpret_cast<const void*>(best->proc)) : 0;
  out.time = now;
  out.pt = cursorPosition();
  // Without remove the due time stays, so the same message is found again at the next call.
  if (remove) {
    // Keeps the rhythm when slightly late: with period 55 and due 100, a message taken at 120 sets
    // 155, but one taken at 300 sets 355.
    best->due += best->period;
    if (best->due <= now) best->due = now + best->period;  // late: no catching up
  }
  return true;
}

void forgetTimersOf(HWND hwnd) {
  std::erase_if(timers().list, [&](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace w16::user

DWORD w16::timerTickMilliseconds() { return user::tickMilliseconds(); }

using namespace w16::user;

UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, TIMERPROC proc) {
  if (hwnd && !IsWindow(hwnd)) return 0;
  DWORD tick = tickMilliseconds();
  // Rounds up to whole ticks, with one tick as the least: at 55 per tick, 100 becomes 110 and 0
  // becomes 55.
  UINT period = std::max<UINT>(tick, (milliseconds + tick - 1) / tick * tick);
  auto& list = timers().list;
  // Without a window the caller's id is ignored; the new one is returned and is what KillTimer
  // needs.
  if (!hwnd) id = timers().nextId++;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  Timer t{hwnd, id, period, proc, backend().now() + period};
  // Setting an existing timer again replaces it and restarts its period.
  if (it != list.end())
    *it = t;
  else
    list.push_back(t);
  // Zero means failure, so a window's timer with id 0 reports 1.
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto& list = timers().list;
  auto n = std::erase_if(list, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return n ? TRUE : FALSE;
}
