#include "backend/null_backend.h"

#include <stdexcept>

namespace w16::backend {

bool NullBackend::itemDue() const {
  return !items_.empty() && (!items_.front().time || *items_.front().time <= clock_);
}

std::optional<DWORD> NullBackend::nextItemTime() const {
  if (items_.empty() || !items_.front().time || *items_.front().time <= clock_) return std::nullopt;
  return items_.front().time;
}

bool NullBackend::runDueItem() {
  if (!itemDue()) return false;
  auto action = std::move(items_.front().action);
  items_.pop_front();
  if (action) action();
  return true;
}

void NullBackend::moveClockTo(DWORD t) {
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
  if (!installed || &user::backend() != installed) {
    auto b = std::make_unique<NullBackend>();
    installed = b.get();
    user::setBackend(std::move(b));
  }
  return *installed;
}

}  // namespace w16::backend
