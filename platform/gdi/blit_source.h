// How source pixels become destination pixels in a blit between depths.
#pragma once

#include <array>

#include "gdi/dc_state.h"

namespace w16::gdi {

struct BrushPattern;

struct SourceConversion {
  enum Kind { Identity, ToMono, FromMono, Table } kind = Identity;
  BYTE background = 0;          // ToMono: the value that becomes 1
  BYTE zero = 0, one = 0;       // FromMono: what 0 and 1 become
  std::array<BYTE, 256> lut{};  // Table
  bool identity() const { return kind == Identity; }
};

SourceConversion conversionBetween(DcState& dst, DcState& src);
void convertRow(const SourceConversion& c, const BYTE* in, BYTE* out, std::size_t n);
// One clipped device rectangle of a blit; the source pixel of device (x, y)
// is (x + dxToSrc, y + dyToSrc).
void blitRect(DcState& dst, const RECT& r, const Surface* src, int dxToSrc, int dyToSrc,
              const SourceConversion& conv, BYTE index, const BrushPattern* pattern);

}  // namespace w16::gdi
