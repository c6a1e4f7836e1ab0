// The headless backend: a virtual clock and the automation queue.
#pragma once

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

  DWORD now() override { return clock_; }
  void wait(std::optional<DWORD> deadline) override;
  void poll() override;
  bool moreInputPossible() override { return !items_.empty(); }

  void enqueue(Item item) { items_.push_back(std::move(item)); }
  std::size_t pending() const { return items_.size(); }
  void clear() { items_.clear(); }
  void setClock(DWORD t) { clock_ = t; }
  // The earliest time a queued item waits for (none when one is due now or
  // nothing is queued).
  std::optional<DWORD> nextItemTime() const;
  bool itemDue() const;
  // When the clock reaches the time, the action runs instead of waiting on.
  void setDeadline(std::optional<DWORD> time, std::function<void()> action);
  void setStallHandler(std::function<void()> handler) { stall_ = std::move(handler); }

 private:
  bool runDueItem();
  void moveClockTo(DWORD t);

  DWORD clock_ = 0;
  std::deque<Item> items_;
  std::optional<DWORD> endTime_;
  std::function<void()> endAction_;
  std::function<void()> stall_;
};

// The null backend in use, installing it first when another is in place.
NullBackend& nullBackend();

}  // namespace w16::backend
