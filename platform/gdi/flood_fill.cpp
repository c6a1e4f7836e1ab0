// ExtFloodFill: the 4-connected region of the seed found span by span,
// then painted with the DC's brush.
#include <cstdint>
#include <cstring>
#include <vector>

#include "gdi/colour_match.h"
#include "gdi/gdi_objects.h"
#include "gdi/raster.h"

using namespace w16::gdi;

namespace {

struct Seed {
  int x, y;
};

// From x, stepping by step (+1 or -1), the first position whose value is
// not 0, or limit. Forward walks test eight bytes at a time.
int takenEnd(const BYTE* row, int x, int limit, int step) {
  if (step > 0) {
    while (x + 8 <= limit) {
      std::uint64_t word;
      std::memcpy(&word, row + x, 8);
      if (word) break;
      x += 8;
    }
    while (x < limit && row[x] == 0) ++x;
    return x;
  }
  while (x > limit && row[x] == 0) --x;
  return x;
}

}  // namespace

BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF colour, UINT type) {
  DcState* s = dcFromHandle(dc);
  Surface* surface = s ? s->surface() : nullptr;
  if (!surface || (type != FLOODFILLSURFACE && type != FLOODFILLBORDER)) return FALSE;
  POINT seed = s->toDevice(x, y);
  if (!deviceVisible(*s, seed.x, seed.y)) return FALSE;
  const BYTE match = colourIndexFor(*s, colour);
  const bool surfaceFill = type == FLOODFILLSURFACE;
  const int width = surface->width, height = surface->height;
  const BYTE* pixels = surface->pixels.data();
  const std::size_t w = std::size_t(width), total = w * std::size_t(height);
  // 0: may be filled; anything else bounds the region (another colour, the
  // border colour, outside the clip, or already taken).
  // Kept between calls: a frame's worth of memory is not fetched afresh.
  static std::vector<BYTE> region;
  region.resize(total);
  for (std::size_t i = 0; i < total; ++i) region[i] = BYTE((pixels[i] == match) != surfaceFill);
  const auto& clips = s->clipRects();
  if (!(clips.size() == 1 && clips[0].left == 0 && clips[0].top == 0 && clips[0].right == width &&
        clips[0].bottom == height)) {
    std::vector<BYTE> inside(total, 0);
    for (const RECT& r : clips)
      for (int yy = r.top; yy < r.bottom; ++yy)
        std::fill_n(inside.begin() + std::ptrdiff_t(std::size_t(yy) * w + std::size_t(r.left)),
                    r.right - r.left, BYTE(1));
    for (std::size_t i = 0; i < total; ++i) region[i] |= BYTE(inside[i] ^ 1);
  }
  auto fillable = [&](std::size_t i) { return region[i] == 0; };
  if (!fillable(std::size_t(seed.y) * w + std::size_t(seed.x))) return FALSE;
  struct Span {
    int y, left, right;  // inclusive
  };
  std::vector<Span> spans;
  std::vector<Seed> stack{{seed.x, seed.y}};
  while (!stack.empty()) {
    Seed sd = stack.back();
    stack.pop_back();
    const std::size_t rowStart = std::size_t(sd.y) * w;
    if (!fillable(rowStart + std::size_t(sd.x))) continue;
    const BYTE* row = region.data() + rowStart;
    const int left = takenEnd(row, sd.x, -1, -1) + 1;
    const int right = takenEnd(row, sd.x, width, 1) - 1;
    std::fill(region.begin() + std::ptrdiff_t(rowStart) + left,
              region.begin() + std::ptrdiff_t(rowStart) + right + 1, BYTE(2));
    spans.push_back(Span{sd.y, left, right});
    // One seed per run of fillable pixels in the rows above and below.
    for (int ny : {sd.y - 1, sd.y + 1}) {
      if (ny < 0 || ny >= height) continue;
      const BYTE* other = region.data() + std::size_t(ny) * w;
      int px = left;
      while (px <= right) {
        const void* found = std::memchr(other + px, 0, std::size_t(right - px + 1));
        if (!found) break;
        px = int(static_cast<const BYTE*>(found) - other);
        stack.push_back(Seed{px, ny});
        px = takenEnd(other, px, right + 1, 1);
      }
    }
  }
  BrushPattern brush = realiseBrush(*s, s->brush);
  if (brush.hollow) return TRUE;
  const BYTE mask = depthMask(surface->bitsPixel);
  RECT bounds{seed.x, seed.y, seed.x + 1, seed.y + 1};
  bool solid = true;
  for (const auto& row : brush.cells)
    for (BYTE c : row) solid = solid && c == brush.cells[0][0];
  std::vector<BYTE> patRow;
  for (const Span& sp : spans) {
    const int n = sp.right - sp.left + 1;
    BYTE* out = surface->row(sp.y) + sp.left;
    if (solid) {
      std::memset(out, brush.cells[0][0] & mask, std::size_t(n));
    } else {
      patRow.resize(std::size_t(n));
      brush.row(sp.left, sp.y, n, patRow.data());
      for (int i = 0; i < n; ++i) out[i] = BYTE(patRow[std::size_t(i)] & mask);
    }
    bounds = unionBounds(bounds, RECT{sp.left, sp.y, sp.right + 1, sp.y + 1});
  }
  s->touched(bounds);
  return TRUE;
}

BOOL FloodFill(HDC dc, int x, int y, COLORREF border) {
  return ExtFloodFill(dc, x, y, border, FLOODFILLBORDER);
}
