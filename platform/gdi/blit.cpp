// BitBlt, StretchBlt and PatBlt: ternary raster operations between DCs,
// with the classic monochrome/colour conversions.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gdi/blit_rows.h"
#include "gdi/blit_source.h"
#include "gdi/colour_match.h"
#include "gdi/display.h"
#include "gdi/gdi_objects.h"
#include "gdi/raster.h"

namespace w16::gdi {

SourceConversion conversionBetween(DcState& dst, DcState& src) {
  SourceConversion c;
  const Surface* s = src.surface();
  const Surface* d = dst.surface();
  if (!s || !d || s->bitsPixel == d->bitsPixel) return c;
  if (d->bitsPixel == 1) {
    // Colour to monochrome: the source's background colour becomes 1.
    c.kind = SourceConversion::ToMono;
    c.background = colourIndexFor(src, src.bkColour);
  } else if (s->bitsPixel == 1) {
    // Monochrome to colour: 1 the destination's background, 0 its text colour.
    c.kind = SourceConversion::FromMono;
    c.zero = colourIndexFor(dst, dst.textColour);
    c.one = colourIndexFor(dst, dst.bkColour);
  } else {
    c.kind = SourceConversion::Table;
    for (int v = 0; v < 256; ++v)
      c.lut[std::size_t(v)] = matchStatic(indexColour(BYTE(v), s->bitsPixel), d->bitsPixel);
  }
  return c;
}

// Wider vectors where the processor has them.
__attribute__((target_clones("avx2", "default"))) void convertRow(const SourceConversion& c, const BYTE* in,
                                                                  BYTE* out, std::size_t n) {
  switch (c.kind) {
    case SourceConversion::Identity:
      std::memcpy(out, in, n);
      break;
    case SourceConversion::ToMono: {
      const BYTE bk = c.background;
      for (std::size_t i = 0; i < n; ++i) out[i] = in[i] == bk ? 1 : 0;
      break;
    }
    case SourceConversion::FromMono: {
      // zero ^ ((zero ^ one) & -bit): a select without branches.
      const BYTE zero = c.zero, flip = BYTE(c.zero ^ c.one);
      for (std::size_t i = 0; i < n; ++i) out[i] = BYTE(zero ^ (flip & BYTE(-(in[i] & 1))));
      break;
    }
    case SourceConversion::Table:
      for (std::size_t i = 0; i < n; ++i) out[i] = c.lut[in[i]];
      break;
  }
}

namespace {

// Rows of the destination rect in an order that reads each source row
// before it is overwritten when both are the same surface.
template <class RowFn>
void forRows(const RECT& r, bool bottomUp, RowFn fn) {
  if (bottomUp)
    for (int y = r.bottom - 1; y >= r.top; --y) fn(y);
  else
    for (int y = r.top; y < r.bottom; ++y) fn(y);
}

}  // namespace

// The copy of one device rectangle (already clipped) from a source surface.
void blitRect(DcState& dst, const RECT& r, const Surface* src, int dxToSrc, int dyToSrc,
              const SourceConversion& conv, BYTE index, const BrushPattern* pattern) {
  Surface* d = dst.surface();
  const BYTE mask = depthMask(d->bitsPixel);
  const int n = r.right - r.left;
  const bool useSrc = src && ropUsesSource(index);
  const bool usePat = pattern && ropUsesPattern(index);
  const bool sameSurface = useSrc && src == d;
  const bool bottomUp = sameSurface && dyToSrc < 0;
  if (useSrc && !usePat && index == 0xCC && conv.identity() && !sameSurface && r.left == 0 && n == d->width &&
      dxToSrc == 0 && src->width == n) {
    // Whole rows of both: one copy.
    std::memcpy(d->row(r.top), src->row(r.top + dyToSrc), std::size_t(n) * std::size_t(r.bottom - r.top));
    dst.touched(r);
    return;
  }
  if (useSrc && !usePat && !sameSurface &&
      blitRows(index, conv, d->row(r.top) + r.left, std::size_t(d->width),
               src->row(r.top + dyToSrc) + r.left + dxToSrc, std::size_t(src->width), r.bottom - r.top,
               std::size_t(n), mask)) {
    dst.touched(r);
    return;
  }
  // Row buffers only for the row-by-row path: the passes above need none.
  std::vector<BYTE> srcRow(useSrc ? std::size_t(n) : 0), patRow(usePat ? std::size_t(n) : 0);
  forRows(r, bottomUp, [&](int y) {
    const BYTE* s = nullptr;
    if (useSrc) {
      const BYTE* in = src->row(y + dyToSrc) + r.left + dxToSrc;
      // SRCCOPY moves with memmove; others read a copy when the rows may overlap.
      if (conv.identity() && (!sameSurface || index == 0xCC)) {
        s = in;
      } else {
        convertRow(conv, in, srcRow.data(), std::size_t(n));
        s = srcRow.data();
      }
    }
    if (usePat) pattern->row(r.left, y, n, patRow.data());
    ropRow(index, d->row(y) + r.left, s, usePat ? patRow.data() : nullptr, std::size_t(n), mask);
  });
  dst.touched(r);
}

namespace {

// rows rows of n equal bytes, stride apart; short rows in two word stores
// each, the width's case chosen once for the whole rectangle.
inline void fillRows(BYTE* p, std::size_t stride, int rows, int n, BYTE value) {
  if (n > 16) {
    for (int row = 0; row < rows; ++row, p += stride) std::memset(p, value, std::size_t(n));
    return;
  }
  const std::uint64_t v8 = 0x0101010101010101ull * value;
  if (n >= 8) {
    for (int row = 0; row < rows; ++row, p += stride) {
      std::memcpy(p, &v8, 8);
      std::memcpy(p + n - 8, &v8, 8);
    }
  } else if (n >= 4) {
    const std::uint32_t v4 = std::uint32_t(v8);
    for (int row = 0; row < rows; ++row, p += stride) {
      std::memcpy(p, &v4, 4);
      std::memcpy(p + n - 4, &v4, 4);
    }
  } else {
    for (int row = 0; row < rows; ++row, p += stride)
      for (int i = 0; i < n; ++i) p[i] = value;
  }
}

// The pixel value of a solid brush's colour; the last one is remembered for
// as long as nothing that matches colours changed (one brush painting many
// small squares asks again and again).
BYTE solidValue(DcState& d, COLORREF colour, int bitsPixel) {
  struct Match {
    COLORREF colour = 0;
    WORD palette = 0;
    int bits = 0;
    std::uint64_t generation = ~std::uint64_t(0);
    BYTE value = 0;
  };
  static Match last;
  const std::uint64_t generation = colourGeneration();
  if (last.generation == generation && last.colour == colour && last.palette == d.palette.value &&
      last.bits == bitsPixel)
    return last.value;
  const BYTE value = BYTE(colourIndexFor(d, colour) & depthMask(bitsPixel));
  last = Match{colour, d.palette.value, bitsPixel, generation, value};
  return value;
}

}  // namespace

}  // namespace w16::gdi

using namespace w16::gdi;

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  DcState* d = dcFromHandle(dc);
  if (!d) return FALSE;
  Surface* s = d->surface();
  if (!s) return FALSE;
  BYTE index = ropIndex(rop);
  if (ropUsesSource(index)) return FALSE;
  const RECT logical{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
                     std::max(y, y + height)};
  // A solid brush copied fills rows with one value; small squares painted
  // one after another (the canvas's cells) take this path.
  if (index == 0xF0) {
    const BrushObject* b = findBrush(d->brush);
    if (b && b->style != BS_PATTERN && b->style != BS_NULL) {
      const RECT device = d->toDevice(logical);
      if (rectEmpty(device)) return TRUE;
      const BYTE value = solidValue(*d, b->colour, s->bitsPixel);
      const std::size_t stride = std::size_t(s->width);
      for (const RECT& clip : d->clipRects()) {
        const RECT r = intersectRects(device, clip);
        if (rectEmpty(r)) continue;
        fillRows(s->row(r.top) + r.left, stride, r.bottom - r.top, r.right - r.left, value);
        d->touched(r);
      }
      return TRUE;
    }
  }
  BrushPattern pattern = realiseBrush(*d, d->brush);
  ropDeviceRect(*d, d->toDevice(logical), index, &pattern);
  return TRUE;
}

w16::gdi::BlitCounts& w16::gdi::blitCounts() {
  static BlitCounts counts;
  return counts;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
  DcState* d = dcFromHandle(dst);
  if (!d || !d->surface()) return FALSE;
  const BYTE index = ropIndex(rop);
  DcState* s = nullptr;
  const Surface* srcSurface = nullptr;
  if (ropUsesSource(index)) {
    s = dcFromHandle(src);
    if (!s || !(srcSurface = s->surface())) return FALSE;
    ++blitCounts().copies;
  }
  if (width < 0) {
    x += width;
    xSrc += width;
    width = -width;
  }
  if (height < 0) {
    y += height;
    ySrc += height;
    height = -height;
  }
  POINT dOrg = d->toDevice(x, y);
  RECT target{dOrg.x, dOrg.y, dOrg.x + width, dOrg.y + height};
  int dx = 0, dy = 0;
  SourceConversion conv;
  if (s) {
    POINT sOrg = s->toDevice(xSrc, ySrc);
    dx = sOrg.x - dOrg.x;
    dy = sOrg.y - dOrg.y;
    // Only where the source has pixels.
    target = intersectRects(target, RECT{-dx, -dy, srcSurface->width - dx, srcSurface->height - dy});
    conv = conversionBetween(*d, *s);
  }
  BrushPattern pattern;
  if (ropUsesPattern(index)) pattern = realiseBrush(*d, d->brush);
  if (ropUsesPattern(index) && pattern.hollow) return TRUE;
  const std::vector<RECT>& clips = d->clipRects();
  if (clips.size() == 1) {  // a memory DC's whole bitmap, mostly: no list
    const RECT r = intersectRects(target, clips[0]);
    if (!rectEmpty(r)) blitRect(*d, r, srcSurface, dx, dy, conv, index, &pattern);
    return TRUE;
  }
  // Clip pieces are blitted in an order that keeps overlapping copies right:
  // when the source lies below, the lower pieces go first.
  std::vector<RECT> pieces;
  for (const RECT& clip : clips) {
    RECT r = intersectRects(target, clip);
    if (!rectEmpty(r)) pieces.push_back(r);
  }
  if (srcSurface == d->surface() && pieces.size() > 1)
    std::sort(pieces.begin(), pieces.end(), [&](const RECT& a, const RECT& b) {
      if (a.top != b.top) return dy < 0 ? a.top > b.top : a.top < b.top;
      return dx < 0 ? a.left > b.left : a.left < b.left;
    });
  for (const RECT& r : pieces) blitRect(*d, r, srcSurface, dx, dy, conv, index, &pattern);
  return TRUE;
}
