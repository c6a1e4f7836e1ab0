// The region a flood fill takes: the 4-connected pixels around a seed that
// match (FLOODFILLSURFACE: equal the colour; FLOODFILLBORDER: differ from
// it), inside the clip, as horizontal spans.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "gdi/gdi_internal.h"

namespace w16::gdi {

struct FloodSpan {
  int y, left, right;  // inclusive
};

struct FloodQuery {
  const Surface* surface;
  POINT seed;  // device pixels
  BYTE colour;
  bool surfaceFill;
  const std::vector<RECT>* clips;  // device rectangles that do not overlap
};

// n bytes of value at p. Short runs are most of a ragged region: they take
// two overlapping stores instead of a call.
inline void fillRun(BYTE* p, BYTE value, std::size_t n) {
  const std::uint64_t v = std::uint64_t(value) * 0x0101010101010101ull;
  if (n >= 8) {
    if (n > 16) {
      std::memset(p, value, n);
      return;
    }
    std::memcpy(p, &v, 8);
    std::memcpy(p + n - 8, &v, 8);
  } else if (n >= 4) {
    const std::uint32_t v4 = std::uint32_t(v);
    std::memcpy(p, &v4, 4);
    std::memcpy(p + n - 4, &v4, 4);
  } else if (n > 0) {
    p[0] = value;
    p[n / 2] = value;
    p[n - 1] = value;
  }
}

// The spans in the order found, into spans (emptied first; a caller that
// keeps it between fills keeps its memory too); none when the seed itself
// is not taken. The search costs what the region covers, plus a pass over
// the clip's bounds when the clip is more than one rectangle.
void floodSpans(const FloodQuery& q, std::vector<FloodSpan>& spans);
// Whether floodPaint may take the region: a single clip rectangle, and a
// paint value the region's rule does not take (so a painted pixel bounds
// the region as a taken one would).
bool floodPaintsInPlace(const FloodQuery& q, BYTE paint);
// Paints the region with paint as it is found, where floodPaintsInPlace
// says so (q.surface is target): the pixels floodSpans' spans painted would
// give. The bounds of what was painted; empty when the seed is not taken.
RECT floodPaint(const FloodQuery& q, Surface& target, BYTE paint);
// The same by classifying every pixel of the surface first: the plain
// rule the search must equal (the spans may come in another order).
std::vector<FloodSpan> floodSpansReference(const FloodQuery& q);

}  // namespace w16::gdi
