/*
 * Runs the program without a host, on a clock of its own and a queue of items that may carry a
 * time. Waiting does not idle: it runs a due item or moves the clock to the next moment of
 * interest. After useRealTime the clock follows the steady clock and moving it means sleeping.
 */
#include "backend/null_backend.h"

#include <stdexcept>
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
  // The start is set back by the time already shown, so a clock at 500 goes on from 500.
  realStart_ = std::chrono::steady_clock::now() - std::chrono::milliseconds(clock_);
}

// Only the front item counts, and one without a time is due at once.
bool NullBackend::itemDue() const {
  return !items_.empty() && (!items_.front().time || *items_.front().time <= currentTime());
}

std::optional<DWORD> NullBackend::nextItemTime() const {
  if (items_.empty() || !items_.front().time || *items_.front().time <= currentTime()) return std::nullopt;
  return items_.front().time;
}

bool NullBackend::runDueItem() {
  if (!itemDue()) return false;
  // Taken off the queue before it runs, so the action may itself change the queue.
  auto action = std::move(items_.front().action);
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
  // The clock stops at the end time: moving to 900 with an end of 500 leaves 500. The end is
  // cleared before its action runs, so it fires once and the action may set another.
  if (endTime_ && t >= *endTime_) {
    clock_ = std::max(clock_, *endTime_);
    auto action = std::move(endAction_);
    endTime_.reset();
    if (action) action();
    return;
  }
  if (t > clock_) clock_ = t;
}

void NullBackend::poll() { runDueItem(); }

void NullBackend::wait(std::optional<DWORD> deadline) {
  if (user::inputPending()) return;
  if (runDueItem()) return;
  std::optional<DWORD> next = nextItemTime();
  // The earlier of the two wins; the end time is a target only when both are missing.
  if (deadline && (!next || *deadline < *next)) next = deadline;
  if (!next) next = endTime_;
  if (next) {
    moveClockTo(*next);
    return;
  }
  if (stall_) {
    stall_();
    return;
  }
  throw std::runtime_error(
      "null backend: the program waits for input that will never come (no timer is due and nothing is "
      "queued)");
}

void NullBackend::setDeadline(std::optional<DWORD> time, std::function<void()> action) {
  endTime_ = time;
  endAction_ = std::move(action);
}

NullBackend& nullBackend() {
  static NullBackend* installed = nullptr;
  // Installs a new one if another backend has taken its place; USER is handed ownership, and only
  // a plain pointer is kept here.
  if (!installed || &user::backend() != installed) {
    auto b = std::make_unique<NullBackend>();
    installed = b.get();
    user::setBackend(std::move(b));
  }
  return *installed;
}

}  // namespace w16::backend
