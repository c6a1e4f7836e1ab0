/*
 * Runs a program without a screen: queued actions run one at a time, and waiting moves a
 * millisecond clock straight to the next moment something is due. The wait method drives this: it
 * runs a due item, or else passes the nearest time ahead to moveClockTo, which also fires the end
 * action. In real time the same steps sleep on the steady clock instead.
 */
#include "user/null_backend.h"

#include <thread>

namespace w16::backend {

DWORD NullBackend::currentTime() const {
  if (realStart_) {
    auto elapsed = std::chrono::steady_clock::now() - *realStart_;
    clock_ = DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  }
  return clock_;
}

void NullBackend::useRealTime() {
  // Back-dates the start by the time already shown, so the clock does not jump: at 500 the start
  // lies 500 ms back.
  realStart_ = std::chrono::steady_clock::now() - std::chrono::milliseconds(clock_);
}

bool NullBackend::itemDue() const {
  return !items_.empty() && (!items_.front().time || *items_.front().time <= currentTime());
}

std::optional<DWORD> NullBackend::nextItemTime() const {
  if (items_.empty() || !items_.front().time || *items_.front().time <= currentTime()) return std::nullopt;
  return items_.front().time;
}

bool NullBackend::runDueItem() {
  if (!itemDue()) return false;
  auto action = std::move(items_.front().action);
  // Removed before the action runs, so the action may itself queue items or wait.
  items_.pop_front();
  if (action) action();
  return true;
}

void NullBackend::moveClockTo(DWORD t) {
  if (realStart_) {
    const DWORD until = endTime_ ? std::min(t, *endTime_) : t;
    if (until > currentTime()) std::this_thread::sleep_until(*realStart_ + std::chrono::milliseconds(until));
    t = currentTime();
  }
  if (endTime_ && t >= *endTime_) {
    clock_ = std::max(clock_, *endTime_);
    auto action = std::move(endAction_);
    // Cleared before the action runs, so a wait inside it cannot fire it twice.
    endTime_.reset();
    if (action) action();
    return;
  }
  if (t > clock_) clock_ = t;
}

void NullBackend::poll() { runDueItem(); }

bool NullBackend::wait(std::optional<DWORD> deadline) {
  if (user::inputPending()) return true;
  if (runDueItem()) return true;
  std::optional<DWORD> next = nextItemTime();
  if (deadline && (!next || *deadline < *next)) next = deadline;
  if (!next) next = endTime_;
  if (!next) return false;
  moveClockTo(*next);
  return true;
}

void NullBackend::setDeadline(std::optional<DWORD> time, std::function<void()> action) {
  endTime_ = time;
  endAction_ = std::move(action);
}

NullBackend& nullBackend() {
  if (auto* b = dynamic_cast<NullBackend*>(&user::backend())) return *b;
  auto b = std::make_unique<NullBackend>();
  NullBackend& installed = *b;
  user::setBackend(std::move(b));
  return installed;
}

}  // namespace w16::backend
