// 16-bit handles for a table of objects of one kind. The low bits of a handle
// name a slot, the high bits the slot's generation, which moves on each time
// the slot is freed: a stale handle is refused, never taken for the object
// that later uses its slot. Fresh slots are used before freed ones, and freed
// ones oldest first, so a handle value comes back as late as possible. Slots
// below FirstSlot are never used: no handle is 0, and a kind whose handles
// share a word with small numbers (COLOR_x + 1 for a brush) keeps clear of them;
// slots above LastSlot neither, for a kind whose top values mean something
// (HWND_BROADCAST).
#pragma once

#include <w16/types.h>

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace w16 {

template <class T, unsigned SlotBits = 12, WORD FirstSlot = 1, WORD LastSlot = WORD((1u << SlotBits) - 1)>
class HandleTable {
  static_assert(SlotBits >= 4 && SlotBits < 16 && FirstSlot >= 1 && FirstSlot <= LastSlot &&
                LastSlot < (1u << SlotBits));

 public:
  static constexpr std::size_t First = FirstSlot;                  // the lowest slot number used
  static constexpr std::size_t Slots = std::size_t(LastSlot) + 1;  // slot numbers below this
  static constexpr WORD SlotMask = WORD((1u << SlotBits) - 1);
  static constexpr WORD Generations = WORD(1u << (16 - SlotBits));

  // The layout of a handle, for a table kept elsewhere (in files shared by processes).
  static constexpr WORD handleOf(std::size_t slot, WORD generation) {
    return WORD((generation % Generations) << SlotBits | slot);
  }
  static constexpr std::size_t slotOf(WORD handle) { return handle & SlotMask; }
  static constexpr WORD generationOf(WORD handle) { return WORD(handle >> SlotBits); }
  static constexpr WORD nextGeneration(WORD generation) { return WORD((generation + 1) % Generations); }

  // The new object's handle; 0 when every slot is taken.
  WORD insert(T value) {
    WORD slot;
    if (slots_.size() < Slots) {
      if (slots_.empty()) slots_.resize(FirstSlot);
      slot = WORD(slots_.size());
      slots_.emplace_back();
    } else if (!free_.empty()) {
      slot = free_.front();
      free_.pop_front();
    } else {
      return 0;
    }
    Slot& s = slots_[slot];
    s.value.emplace(std::move(value));
    ++live_;
    return handleOf(slot, s.generation);
  }

  T* find(WORD handle) {
    Slot* s = live(handle);
    return s ? &*s->value : nullptr;
  }
  const T* find(WORD handle) const { return const_cast<HandleTable*>(this)->find(handle); }
  bool contains(WORD handle) const { return find(handle) != nullptr; }

  // False for a handle that is stale or was never given.
  bool erase(WORD handle) {
    Slot* s = live(handle);
    if (!s) return false;
    s->value.reset();
    s->generation = nextGeneration(s->generation);
    free_.push_back(WORD(slotOf(handle)));
    --live_;
    return true;
  }

  std::size_t size() const { return live_; }

  // Calls f(handle, object) for every object, in slot order.
  template <class F>
  void forEach(F&& f) {
    for (std::size_t i = FirstSlot; i < slots_.size(); ++i)
      if (slots_[i].value) f(handleOf(i, slots_[i].generation), *slots_[i].value);
  }

 private:
  struct Slot {
    std::optional<T> value;
    WORD generation = 0;
  };

  Slot* live(WORD handle) {
    const std::size_t slot = slotOf(handle);
    if (slot < FirstSlot || slot >= slots_.size()) return nullptr;
    Slot& s = slots_[slot];
    return s.value && s.generation == generationOf(handle) ? &s : nullptr;
  }

  std::vector<Slot> slots_;
  std::deque<WORD> free_;
  std::size_t live_ = 0;
};

}  // namespace w16
