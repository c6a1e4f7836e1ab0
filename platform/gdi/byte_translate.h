// Translating pixel values through a 256-entry table, fast for the tables
// palettes produce: the identity, or a few ranges each moved by an offset
// (a realised palette maps runs of entries onto runs of system entries).
#pragma once

#include <w16/types.h>

#include <array>
#include <cstddef>

namespace w16::gdi {

class ByteTranslation {
 public:
  explicit ByteTranslation(const std::array<BYTE, 256>& table);
  void apply(const BYTE* in, BYTE* out, std::size_t n) const;
  bool identity() const { return identity_; }

 private:
  static constexpr int MaxRanges = 8;
  using Steps = std::size_t (*)(const BYTE* first, const BYTE* offset, const BYTE* in, BYTE* out,
                                std::size_t n);
  std::array<BYTE, 256> table_;
  // Ranges of values sharing an offset (mod 256), in order from 0.
  std::array<BYTE, MaxRanges> first_{}, offset_{};
  Steps steps_ = nullptr;  // null: use the table
  bool identity_ = false;
};

}  // namespace w16::gdi
