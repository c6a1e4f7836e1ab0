/*
 * Turns pen lines into pixels in two stages: addLine maps a line's ends to device coordinates and
 * stamps the pen's width along it into a SpanSet, and apply then runs the raster operation over
 * the collected spans. The set keeps each row sorted and free of overlaps, so stamps that cover
 * the same pixel count once. All lines of a figure therefore have to be gathered before apply is
 * called.
 */
#include "gdi/pen_drawing.h"

#include <algorithm>

#include "gdi/colour_match.h"
#include "gdi/gdi_objects.h"
#include "gdi/line_walk.h"

namespace w16::gdi {

void SpanSet::add(int y, int x0, int x1) {
  if (x1 <= x0) return;
  auto& row = rows_[y];
  row.emplace_back(x0, x1);
  if (row.size() < 2) return;
  // Sorting lets one pass merge neighbours: [2,5) and [4,8) become [2,8), and spans that only
  // touch are joined too.
  std::sort(row.begin(), row.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& s : row) {
    if (!merged.empty() && s.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, s.second);
    else
      merged.push_back(s);
  }
  row.swap(merged);
}

void SpanSet::addRect(const RECT& r) {
  for (int y = r.top; y < r.bottom; ++y) add(y, r.left, r.right);
}

void SpanSet::subtract(const SpanSet& other) {
  for (auto& [y, spans] : rows_) {
    auto it = other.rows_.find(y);
    if (it == other.rows_.end()) continue;
    std::vector<std::pair<int, int>> left;
    for (auto [x0, x1] : spans) {
      // Relies on the cuts being sorted: taking [3,5) from [0,8) stores [0,3), moves x0 to 5, and
      // leaves [5,8) for the end.
      for (const auto& [c0, c1] : it->second) {
        if (c1 <= x0 || c0 >= x1) continue;
        if (c0 > x0) left.emplace_back(x0, c0);
        x0 = std::max(x0, c1);
        if (x0 >= x1) break;
      }
      if (x0 < x1) left.emplace_back(x0, x1);
    }
    spans.swap(left);
  }
}

void SpanSet::apply(DcState& dc, BYTE index, const BrushPattern& pattern) const {
  for (const auto& [y, spans] : rows_)
    for (const auto& [x0, x1] : spans) ropDeviceSpan(dc, y, x0, x1, index, &pattern);
}

const PenObject* activePen(const DcState& dc) {
  const PenObject* pen = findPen(dc.pen);
  return pen && pen->style != PS_NULL ? pen : nullptr;
}

void addLine(SpanSet& spans, const DcState& dc, int width, POINT from, POINT to) {
  POINT a = dc.toDevice(from.x, from.y), b = dc.toDevice(to.x, to.y);
  // An even width puts the extra pixel right and below: width 4 covers x - 1 to x + 2.
  const int before = (width - 1) / 2, after = width - before;
  walkLine(a.x, a.y, b.x, b.y, [&](int x, int y) {
    if (width <= 1)
      spans.add(y, x, x + 1);
    else
      spans.addRect(RECT{x - before, y - before, x + after, y + after});
  });
}

BrushPattern penPattern(DcState& dc, const PenObject& pen) {
  return solidPattern(dc, colourIndexFor(dc, pen.colour));
}

}  // namespace w16::gdi
