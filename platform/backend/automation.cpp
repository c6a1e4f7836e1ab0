/*
 * Drives programs from outside on a clock that moves only when told to. Input and callbacks are
 * queued as items in the null backend; runUntilIdle and runFor then pump messages on the calling
 * thread. reset comes first, as it clears the queue and sets the clock to zero.
 */
#include <w16/automation.h>

#include "backend/input_sequences.h"
#include "gdi/gdi_internal.h"
#include "gdi/surface_file.h"
#include "user/backend.h"
#include "user/null_backend.h"

namespace w16::automation {
namespace {

// Each event becomes an item of its own with no set time, holding a copy because the list is gone
// when the item runs.
void queue(const backend::Events& events) {
  for (const user::InputEvent& e : events)
    backend::nullBackend().enqueue({std::nullopt, [e] { user::deliverInput(e); }});
}

}  // namespace

void reset() {
  backend::NullBackend& b = backend::nullBackend();
  b.clear();
  b.setClock(0);
  b.setDeadline(std::nullopt, nullptr);
  user::onStall(nullptr);
  user::resetWindowSystem();
}

DWORD now() { return backend::nullBackend().now(); }
// Moves the clock without pumping messages; runFor does both.
void advanceClock(DWORD ms) { backend::nullBackend().setClock(now() + ms); }

void mouseMove(int x, int y) { queue(backend::moveEvents(x, y)); }
void mouseDown(int x, int y, Button b) { queue(backend::buttonEvents(x, y, b, true)); }
void mouseUp(int x, int y, Button b) { queue(backend::buttonEvents(x, y, b, false)); }
void click(int x, int y, Button b) { queue(backend::clickEvents(x, y, b, 1)); }
void doubleClick(int x, int y, Button b) { queue(backend::clickEvents(x, y, b, 2)); }
void keyDown(int vk) { queue(backend::keyEdgeEvents(vk, true)); }
void keyUp(int vk) { queue(backend::keyEdgeEvents(vk, false)); }
void key(int vk, int modifiers) { queue(backend::keyEvents(vk, modifiers)); }
void type(std::string_view text) { queue(backend::typeEvents(text)); }

// After a callback a message wakes loops that wait in GetMessage, so that
// they look at what the callback changed.
void callback(std::function<void()> action) {
  backend::nullBackend().enqueue({std::nullopt, [action = std::move(action)] {
                                    action();
                                    PostMessage(HWND(), WM_NULL, 0, 0);
                                  }});
}
void at(DWORD time, std::function<void()> action) {
  backend::nullBackend().enqueue({time, std::move(action)});
}
int pending() { return int(backend::nullBackend().pending()); }

void runUntilIdle() {
  backend::NullBackend& b = backend::nullBackend();
  MSG msg;
  for (;;) {
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(int(msg.wParam));  // left for the program's own loop
        return;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    // The message queue can be empty while an item is still due, so the loop goes round until
    // neither is left.
    if (!b.itemDue()) return;
  }
}

// Jumps from one due time to the next instead of straight to the end. With a 55 ms timer,
// runFor(100) from 0 stops at 55, runs what is due, sees 110 beyond the target and finishes at
// 100.
void runFor(DWORD ms) {
  backend::NullBackend& b = backend::nullBackend();
  DWORD target = b.now() + ms;
  for (;;) {
    runUntilIdle();
    std::optional<DWORD> next = user::nextTimerDue();
    if (auto item = b.nextItemTime(); item && (!next || *item < *next)) next = item;
    if (!next || *next > target) break;
    // Something overdue must not turn the clock back.
    b.setClock(std::max(*next, b.now()));
  }
  // A callback may already have moved the clock past the target, and it stays there.
  b.setClock(std::max(target, b.now()));
  runUntilIdle();
}

bool saveScreenshot(const std::string& path) { return gdi::saveSurface(gdi::screen(), path); }

void onStall(std::function<void()> handler) { user::onStall(std::move(handler)); }

}  // namespace w16::automation
