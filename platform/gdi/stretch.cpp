#include "gdi/stretch.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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

// Each of n values repeated `factor` times, from out on.
void replicateScalar(const BYTE* in, BYTE* out, int n, int factor) {
  for (int i = 0; i < n; ++i)
    std::memset(out + std::size_t(i) * std::size_t(factor), in[i], std::size_t(factor));
}

// Where the processor has byte permutes across the whole register: 64
// output bytes a store, so a row being enlarged takes a quarter of the
// stores (writing the enlarged picture is bound by them). Each store takes
// 64 / factor input bytes, loaded under a mask so nothing past them is read.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) int replicateWide(const BYTE* in, BYTE* out, int n,
                                                                         int factor) {
  if (factor != 2 && factor != 4 && factor != 8) return 0;
  const int step = 64 / factor;
  static constexpr auto picks = [] {
    std::array<std::array<BYTE, 64>, 4> t{};  // factors 2, 4, 8 at 1, 2, 3
    for (int f = 1; f < 4; ++f)
      for (int i = 0; i < 64; ++i) t[std::size_t(f)][std::size_t(i)] = BYTE(i >> f);
    return t;
  }();
  const __m512i pick = _mm512_loadu_si512(picks[factor == 2 ? 1 : factor == 4 ? 2 : 3].data());
  const __mmask64 take = (__mmask64(1) << step) - 1;
  int done = 0;
  for (; done + step <= n; done += step) {
    const __m512i v = _mm512_maskz_loadu_epi8(take, in + done);
    _mm512_storeu_si512(out + std::size_t(done) * std::size_t(factor),
                        _mm512_maskz_permutexvar_epi8(~__mmask64(0), pick, v));
  }
  return done;
}

bool haveWidePermutes() {
  static const bool have = __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw");
  return have;
}

}  // namespace

void replicateRow(const BYTE* in, BYTE* out, int n, int factor) {
  const int wide = haveWidePermutes() ? replicateWide(in, out, n, factor) : 0;
  in += wide;
  out += std::size_t(wide) * std::size_t(factor);
  n -= wide;
  int done = 0;
#if defined(__SSE2__)
  // Sixteen values at a time, doubled by unpacking with themselves once,
  // twice or three times.
  auto store = [](BYTE* at, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v); };
  auto load = [&](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)); };
  if (factor == 2) {
    for (; done + 16 <= n; done += 16) {
      const __m128i v = load(done);
      BYTE* at = out + 2 * done;
      store(at, _mm_unpacklo_epi8(v, v));
      store(at + 16, _mm_unpackhi_epi8(v, v));
    }
  } else if (factor == 4) {
    for (; done + 16 <= n; done += 16) {
      const __m128i v = load(done);
      const __m128i lo = _mm_unpacklo_epi8(v, v), hi = _mm_unpackhi_epi8(v, v);
      BYTE* at = out + 4 * done;
      store(at, _mm_unpacklo_epi16(lo, lo));
      store(at + 16, _mm_unpackhi_epi16(lo, lo));
      store(at + 32, _mm_unpacklo_epi16(hi, hi));
      store(at + 48, _mm_unpackhi_epi16(hi, hi));
    }
  } else if (factor == 8) {
    for (; done + 16 <= n; done += 16) {
      const __m128i v = load(done);
      const __m128i lo = _mm_unpacklo_epi8(v, v), hi = _mm_unpackhi_epi8(v, v);
      const __m128i q[4] = {_mm_unpacklo_epi16(lo, lo), _mm_unpackhi_epi16(lo, lo),
                            _mm_unpacklo_epi16(hi, hi), _mm_unpackhi_epi16(hi, hi)};
      BYTE* at = out + 8 * done;
      for (int k = 0; k < 4; ++k) {
        store(at + 32 * k, _mm_unpacklo_epi32(q[k], q[k]));
        store(at + 32 * k + 16, _mm_unpackhi_epi32(q[k], q[k]));
      }
    }
  }
#endif
  if (factor == 1) {
    std::memcpy(out, in, std::size_t(n));
    return;
  }
  replicateScalar(in + done, out + std::size_t(done) * std::size_t(factor), n - done, factor);
}

void replicateRowPlain(const BYTE* in, BYTE* out, int n, int factor) { replicateScalar(in, out, n, factor); }

namespace {

// The code of `index` with its pattern fixed at all zeros or all ones.
BYTE withConstantPattern(BYTE index, bool ones) {
  BYTE reduced = 0;
  for (int sd = 0; sd < 4; ++sd) {
    const int bit = (index >> ((ones ? 4 : 0) | sd)) & 1;
    reduced |= BYTE(bit << sd | bit << (sd + 4));
  }
  return reduced;
}

// Enlarging by whole factors without mirroring, the source inside its
// surface: each source row is converted and widened once, each pattern row
// made once, and a row whose source row and pattern row equal the previous
// row's is a copy of it when the code ignores the destination.
bool stretchWhole(DcState& dst, const StretchJob& job) {
  Surface* d = dst.surface();
  const Surface* s = job.src;
  const int dw = job.dest.right - job.dest.left, dh = job.dest.bottom - job.dest.top;
  const int sw = job.source.right - job.source.left, sh = job.source.bottom - job.source.top;
  if (job.mirrorX || job.mirrorY || s == d || dw % sw || dh % sh) return false;
  if (job.source.left < 0 || job.source.top < 0 || job.source.right > s->width ||
      job.source.bottom > s->height)
    return false;
  const int kx = dw / sw, ky = dh / sh;
  const BYTE mask = depthMask(d->bitsPixel);
  const bool reuseRows = !ropUsesDestination(job.index);
  const bool patterned = job.pattern && !job.pattern->hollow;
  // Kept between calls: the canvas repaints through here at every scroll step.
  thread_local std::vector<BYTE> converted, wide, patterns;
  converted.resize(std::size_t(sw));
  wide.resize(std::size_t(dw));
  for (const RECT& clip : dst.clipRects()) {
    RECT r = intersectRects(job.dest, clip);
    if (rectEmpty(r)) continue;
    const int n = r.right - r.left;
    // The eight pattern rows of this span, and for each the first equal one.
    int patternClass[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    BYTE rowIndex[8];
    std::fill(rowIndex, rowIndex + 8, job.index);
    if (patterned) {
      patterns.resize(std::size_t(8 * n));
      // Pattern rows repeat every eight pixels, and all of them start at
      // r.left: their first eight values tell them apart.
      const std::size_t period = std::size_t(std::min(n, 8));
      for (int k = 0; k < 8; ++k) {
        BYTE* row = patterns.data() + std::size_t(k * n);
        job.pattern->row(r.left, job.pattern->phaseY + k, n, row);
        patternClass[k] = k;
        for (int e = 0; e < k; ++e)
          if (std::memcmp(patterns.data() + std::size_t(e * n), row, period) == 0) {
            patternClass[k] = e;
            break;
          }
        // A row of all zeros or all ones is a constant: the code without it
        // (MERGECOPY over white is a copy, over black a fill).
        const bool uniform = std::memcmp(row, row + 1, period - 1) == 0;
        if (uniform && (row[0] == 0 || row[0] == mask))
          rowIndex[k] = withConstantPattern(job.index, row[0] != 0);
      }
    }
    int wideRow = -1, lastRow = -1, lastClass = -1;
    // Rows [runStart, end) repeat the row above them: contiguous rows are
    // filled by doubling copies, others one by one.
    int runStart = -1;
    auto copyRun = [&](int end) {
      if (runStart < 0) return;
      const BYTE* from = d->row(runStart - 1) + r.left;
      if (n == d->width) {
        for (int y = runStart, copied = 1; y < end;) {
          const int rows = std::min(copied, end - y);
          std::memcpy(d->row(y), from, std::size_t(rows) * std::size_t(n));
          y += rows;
          copied += rows;
        }
      } else {
        for (int y = runStart; y < end; ++y) std::memcpy(d->row(y) + r.left, from, std::size_t(n));
      }
      runStart = -1;
    };
    // The source row of r.top, then counted along rather than divided.
    int sy = job.source.top + (r.top - job.dest.top) / ky;
    int rowsLeft = ky - (r.top - job.dest.top) % ky;
    for (int y = r.top; y < r.bottom; ++y, --rowsLeft) {
      if (rowsLeft == 0) {
        ++sy;
        rowsLeft = ky;
      }
      const int k = patterned ? (y - job.pattern->phaseY) & 7 : 0;
      const int cls = patterned ? patternClass[k] : 0;
      BYTE* out = d->row(y) + r.left;
      if (reuseRows && sy == lastRow && cls == lastClass) {
        if (runStart < 0) runStart = y;
        continue;
      }
      copyRun(y);
      const BYTE index = rowIndex[k];
      if (index == 0xCC && job.conversion.identity() && r.left == job.dest.left && n % kx == 0) {
        // A plain copy of whole blocks is widened straight into its row.
        replicateRow(s->row(sy) + job.source.left, out, n / kx, kx);
        lastRow = sy;
        lastClass = cls;
        continue;
      }
      if (sy != wideRow) {
        const BYTE* in = s->row(sy) + job.source.left;
        if (job.conversion.identity()) {
          replicateRow(in, wide.data(), sw, kx);
        } else {
          convertRow(job.conversion, in, converted.data(), std::size_t(sw));
          replicateRow(converted.data(), wide.data(), sw, kx);
        }
        wideRow = sy;
      }
      ropRow(index, out, wide.data() + (r.left - job.dest.left),
             patterned && ropUsesPattern(index) ? patterns.data() + std::size_t(k * n) : nullptr,
             std::size_t(n), mask);
      lastRow = sy;
      lastClass = cls;
    }
    copyRun(r.bottom);
    dst.touched(r);
  }
  return true;
}

}  // namespace

void stretchOnto(DcState& dst, const StretchJob& job) {
  Surface* d = dst.surface();
  const Surface* s = job.src;
  if (!d || !s || rectEmpty(job.dest) || rectEmpty(job.source)) return;
  if (stretchWhole(dst, job)) return;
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
  ++blitCounts().stretches;
  stretchOnto(*d, job);
  return TRUE;
}
