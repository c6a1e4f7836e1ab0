// The headless backend, and USER's default until another is set: a virtual
// clock and the automation queue. The clock jumps to the next due timer or
// queued item whenever the program waits; in real time (VELUMO_CLOCK=real for
// whole-program runs) it follows the host's clock and waiting sleeps until
// then instead. Waiting with nothing to come is a stall: wait answers false.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

#include "user/backend.h"

namespace w16::backend {

class NullBackend : public user::Backend {
 public:
  struct Item {
    std::optional<DWORD> time;  // none: as soon as the program waits
    std::function<void()> action;
  };

  DWORD now() override { return currentTime(); }
  bool wait(std::optional<DWORD> deadline) override;
  void poll() override;
  bool moreInputPossible() override { return !items_.empty(); }

  void enqueue(Item item) { items_.push_back(std::move(item)); }
  std::size_t pending() const { return items_.size(); }
  void clear() { items_.clear(); }
  void setClock(DWORD t) { clock_ = t; }
  // Follows the host's steady clock from now on, starting at the current time.
  void useRealTime();
  // The earliest time a queued item waits for (none when one is due now or
  // nothing is queued).
  std::optional<DWORD> nextItemTime() const;
  bool itemDue() const;
  // When the clock reaches the time, the action runs instead of waiting on.
  void setDeadline(std::optional<DWORD> time, std::function<void()> action);

 private:
  DWORD currentTime() const;
  bool runDueItem();
  void moveClockTo(DWORD t);

  mutable DWORD clock_ = 0;
  std::optional<std::chrono::steady_clock::time_point> realStart_;  // set in real time
  std::deque<Item> items_;
  std::optional<DWORD> endTime_;
  std::function<void()> endAction_;
};

// The null backend in use, installing a fresh one when another is in place.
NullBackend& nullBackend();

}  // namespace w16::backend
