// Drawing with the DC's pen: lines as pixel spans applied once each, so an
// inverting pen inverts every pixel of a line exactly once.
#pragma once

#include <map>

#include "gdi/raster.h"

namespace w16::gdi {

struct PenObject;

// Rows of covered device pixels: y -> [left, right) spans, merged.
class SpanSet {
 public:
  void add(int y, int x0, int x1);
  void addRect(const RECT& r);
  // Removes the pixels of other (an outline drawn over a fill).
  void subtract(const SpanSet& other);
  bool empty() const { return rows_.empty(); }
  const std::map<int, std::vector<std::pair<int, int>>>& rows() const { return rows_; }
  // Applies the spans once each through the DC's clip.
  void apply(DcState& dc, BYTE index, const BrushPattern& pattern) const;

 private:
  std::map<int, std::vector<std::pair<int, int>>> rows_;
};

// The pen selected into a DC, or null for PS_NULL.
const PenObject* activePen(const DcState& dc);
// Adds the device pixels of a logical line (last point left out) drawn with
// a pen of the width.
void addLine(SpanSet& spans, const DcState& dc, int width, POINT from, POINT to);
// The pen's colour as a pattern, and the DC's ROP2 as a ternary code.
BrushPattern penPattern(DcState& dc, const PenObject& pen);
inline BYTE rop2Index(const DcState& dc) { return rop2AsIndex(dc.rop2); }

}  // namespace w16::gdi
