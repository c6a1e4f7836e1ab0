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
  struct Range {
    BYTE first, last, offset;  // values first..last become value + offset (mod 256)
  };
  static constexpr int MaxRanges = 8;
  std::array<BYTE, 256> table_;
  std::array<Range, MaxRanges> ranges_{};
  int rangeCount_ = 0;  // 0: use the table
  bool identity_ = false;
};

}  // namespace w16::gdi
