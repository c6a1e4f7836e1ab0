// ExtFloodFill: the 4-connected region of the seed found span by span,
// then painted with the DC's brush.
#include <vector>

#include "gdi/colour_match.h"
#include "gdi/gdi_objects.h"
#include "gdi/raster.h"

using namespace w16::gdi;

namespace {

struct Seed {
  int x, y;
};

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
  // Pixels outside the clip bound the region like the border colour does.
  std::vector<BYTE> region(std::size_t(width) * std::size_t(height), 0);  // 1 taken, 2 outside the clip
  const auto& clips = s->clipRects();
  if (!(clips.size() == 1 && clips[0].left == 0 && clips[0].top == 0 && clips[0].right == width &&
        clips[0].bottom == height)) {
    std::fill(region.begin(), region.end(), BYTE(2));
    for (const RECT& r : clips)
      for (int yy = r.top; yy < r.bottom; ++yy)
        std::fill_n(
            region.begin() + std::ptrdiff_t(std::size_t(yy) * std::size_t(width) + std::size_t(r.left)),
            r.right - r.left, BYTE(0));
  }
  auto fillable = [&](int px, int py) {
    std::size_t i = std::size_t(py) * std::size_t(width) + std::size_t(px);
    if (region[i]) return false;
    BYTE v = surface->pixels[i];
    return surfaceFill ? v == match : v != match;
  };
  if (!fillable(seed.x, seed.y)) return FALSE;
  RECT bounds{seed.x, seed.y, seed.x + 1, seed.y + 1};
  std::vector<Seed> stack{{seed.x, seed.y}};
  while (!stack.empty()) {
    Seed sd = stack.back();
    stack.pop_back();
    if (!fillable(sd.x, sd.y)) continue;
    int left = sd.x, right = sd.x;
    while (left > 0 && fillable(left - 1, sd.y)) --left;
    while (right + 1 < width && fillable(right + 1, sd.y)) ++right;
    BYTE* row = region.data() + std::size_t(sd.y) * std::size_t(width);
    std::fill(row + left, row + right + 1, BYTE(1));
    bounds = unionBounds(bounds, RECT{left, sd.y, right + 1, sd.y + 1});
    // One seed per run of fillable pixels in the rows above and below.
    for (int ny : {sd.y - 1, sd.y + 1}) {
      if (ny < 0 || ny >= height) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        bool f = fillable(px, ny);
        if (f && !inRun) stack.push_back(Seed{px, ny});
        inRun = f;
      }
    }
  }
  BrushPattern brush = realiseBrush(*s, s->brush);
  if (brush.hollow) return TRUE;
  const BYTE mask = depthMask(surface->bitsPixel);
  for (int yy = bounds.top; yy < bounds.bottom; ++yy) {
    const BYTE* taken = region.data() + std::size_t(yy) * std::size_t(width);
    BYTE* out = surface->row(yy);
    for (int px = bounds.left; px < bounds.right; ++px)
      if (taken[px] == 1) out[px] = BYTE(brush.at(px, yy) & mask);
  }
  s->touched(bounds);
  return TRUE;
}

BOOL FloodFill(HDC dc, int x, int y, COLORREF border) {
  return ExtFloodFill(dc, x, y, border, FLOODFILLBORDER);
}
