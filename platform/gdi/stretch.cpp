#include "gdi/stretch.h"

#include <algorithm>
#include <vector>

#include "gdi/colour_match.h"
#include "gdi/gdi_objects.h"
#include "gdi/raster.h"

namespace w16::gdi {

RECT extentRect(int x, int y, int width, int height) {
  RECT r{x, y, x + width, y + height};
  if (width < 0) r = RECT{x + width + 1, r.top, x + 1, r.bottom};
  if (height < 0) r = RECT{r.left, y + height + 1, r.right, y + 1};
  return r;
}

namespace {

// For each destination step: the first source step it takes and how many
// (more than one when shrinking).
struct Axis {
  std::vector<int> first, count;
};

Axis mapAxis(int destLength, int sourceStart, int sourceLength, bool mirror) {
  Axis a;
  a.first.resize(std::size_t(destLength));
  a.count.resize(std::size_t(destLength));
  for (int i = 0; i < destLength; ++i) {
    int k = mirror ? destLength - 1 - i : i;
    long lo = long(k) * sourceLength / destLength;
    long hi = long(k + 1) * sourceLength / destLength;
    a.first[std::size_t(i)] = sourceStart + int(lo);
    a.count[std::size_t(i)] = std::max(1, int(hi - lo));
  }
  return a;
}

// The destination steps whose whole source block lies inside [0, limit).
void validRange(const Axis& a, int limit, int& from, int& to) {
  from = 0;
  to = int(a.first.size());
  while (from < to &&
         (a.first[std::size_t(from)] < 0 || a.first[std::size_t(from)] + a.count[std::size_t(from)] > limit))
    ++from;
  while (to > from && (a.first[std::size_t(to - 1)] < 0 ||
                       a.first[std::size_t(to - 1)] + a.count[std::size_t(to - 1)] > limit))
    --to;
}

}  // namespace

void stretchOnto(DcState& dst, const StretchJob& job) {
  Surface* d = dst.surface();
  const Surface* s = job.src;
  if (!d || !s || rectEmpty(job.dest) || rectEmpty(job.source)) return;
  const int dw = job.dest.right - job.dest.left, dh = job.dest.bottom - job.dest.top;
  const Axis cols = mapAxis(dw, job.source.left, job.source.right - job.source.left, job.mirrorX);
  const Axis rows = mapAxis(dh, job.source.top, job.source.bottom - job.source.top, job.mirrorY);
  int c0, c1, r0, r1;
  validRange(cols, s->width, c0, c1);
  validRange(rows, s->height, r0, r1);
  RECT valid{job.dest.left + c0, job.dest.top + r0, job.dest.left + c1, job.dest.top + r1};
  // Shrinking keeps black (AND) or white (OR) pixels of what it drops, or
  // just drops them.
  const bool combine = job.mode != COLORONCOLOR;
  const bool useOr = job.mode == WHITEONBLACK;
  const BYTE mask = depthMask(d->bitsPixel);
  // Rows are built from a copy of the source when it is the destination itself.
  Surface copy;
  if (s == d) {
    copy = *s;
    s = &copy;
  }
  std::vector<BYTE> srcRow, patRow, converted;
  for (const RECT& clip : dst.clipRects()) {
    RECT r = intersectRects(valid, clip);
    if (rectEmpty(r)) continue;
    const int n = r.right - r.left;
    srcRow.resize(std::size_t(n));
    converted.resize(std::size_t(n));
    patRow.resize(std::size_t(n));
    for (int y = r.top; y < r.bottom; ++y) {
      const int j = y - job.dest.top;
      const int sy = rows.first[std::size_t(j)], sh = combine ? rows.count[std::size_t(j)] : 1;
      for (int x = r.left; x < r.right; ++x) {
        const int i = x - job.dest.left;
        const int sx = cols.first[std::size_t(i)], sw = combine ? cols.count[std::size_t(i)] : 1;
        BYTE v = s->row(sy)[sx];
        for (int yy = 0; yy < sh; ++yy)
          for (int xx = 0; xx < sw; ++xx) {
            BYTE p = s->row(sy + yy)[sx + xx];
            v = useOr ? BYTE(v | p) : BYTE(v & p);
          }
        srcRow[std::size_t(x - r.left)] = v;
      }
      convertRow(job.conversion, srcRow.data(), converted.data(), std::size_t(n));
      if (job.pattern && !job.pattern->hollow) job.pattern->row(r.left, y, n, patRow.data());
      ropRow(job.index, d->row(y) + r.left, converted.data(), job.pattern ? patRow.data() : nullptr,
             std::size_t(n), mask);
    }
    dst.touched(r);
  }
}

}  // namespace w16::gdi

using namespace w16::gdi;

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop) {
  DcState* d = dcFromHandle(dst);
  if (!d || !d->surface()) return FALSE;
  const BYTE index = ropIndex(rop);
  if (!ropUsesSource(index)) return PatBlt(dst, x, y, width, height, rop);
  DcState* s = dcFromHandle(src);
  if (!s || !s->surface()) return FALSE;
  const bool mirrorX = (width < 0) != (srcWidth < 0), mirrorY = (height < 0) != (srcHeight < 0);
  if (!mirrorX && !mirrorY && std::abs(width) == std::abs(srcWidth) &&
      std::abs(height) == std::abs(srcHeight)) {
    RECT dr = extentRect(x, y, width, height), sr = extentRect(xSrc, ySrc, srcWidth, srcHeight);
    return BitBlt(dst, dr.left, dr.top, dr.right - dr.left, dr.bottom - dr.top, src, sr.left, sr.top, rop);
  }
  StretchJob job;
  job.dest = d->toDevice(extentRect(x, y, width, height));
  job.src = s->surface();
  job.source = s->toDevice(extentRect(xSrc, ySrc, srcWidth, srcHeight));
  job.mirrorX = mirrorX;
  job.mirrorY = mirrorY;
  job.mode = d->stretchMode;
  job.conversion = conversionBetween(*d, *s);
  job.index = index;
  BrushPattern pattern;
  if (ropUsesPattern(index)) {
    pattern = realiseBrush(*d, d->brush);
    if (pattern.hollow) return TRUE;
    job.pattern = &pattern;
  }
  stretchOnto(*d, job);
  return TRUE;
}
