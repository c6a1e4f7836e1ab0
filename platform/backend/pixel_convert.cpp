#include "backend/pixel_convert.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
// The permutation intrinsics start from a deliberately undefined register,
// which GCC 12 reports as maybe uninitialised where they are inlined.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#define VELUMO_HAVE_VBMI_PATH 1
#endif

namespace w16::backend {

void HostColourTable::set(int index, std::uint32_t pixel) {
  const std::size_t i = std::size_t(index & 255);
  pixels_[i] = pixel;
  for (std::size_t b = 0; b < 4; ++b) planes_[b][i] = BYTE(pixel >> (8 * b));
}

namespace {

// Eight indices read at once, looked up one by one.
void convertRow1(const BYTE* src, int width, const std::uint32_t* table, std::uint32_t* dst) {
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    std::uint64_t v;
    std::memcpy(&v, src + x, 8);
    dst[x] = table[v & 255];
    dst[x + 1] = table[(v >> 8) & 255];
    dst[x + 2] = table[(v >> 16) & 255];
    dst[x + 3] = table[(v >> 24) & 255];
    dst[x + 4] = table[(v >> 32) & 255];
    dst[x + 5] = table[(v >> 40) & 255];
    dst[x + 6] = table[(v >> 48) & 255];
    dst[x + 7] = table[v >> 56];
  }
  for (; x < width; ++x) dst[x] = table[src[x]];
}

// Each pixel twice, as one 64-bit store.
void convertRow2(const BYTE* src, int width, const std::uint32_t* table, std::uint32_t* dst) {
  for (int x = 0; x < width; ++x) {
    const std::uint64_t c = table[src[x]];
    const std::uint64_t pair = c | (c << 32);
    std::memcpy(dst + 2 * x, &pair, 8);
  }
}

template <int Scale>
void convertRowFixed(const BYTE* src, int width, const std::uint32_t* table, std::uint32_t* dst) {
  for (int x = 0; x < width; ++x, dst += Scale) {
    const std::uint32_t c = table[src[x]];
    for (int i = 0; i < Scale; ++i) dst[i] = c;
  }
}

#ifdef VELUMO_HAVE_VBMI_PATH
#define VELUMO_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline

// One byte plane of the table in four registers: entries 0..127 in a, b and
// 128..255 in c, d.
struct Plane {
  __m512i a, b, c, d;
};

VELUMO_VBMI Plane loadPlane(const BYTE* p) {
  return Plane{_mm512_loadu_si512(p), _mm512_loadu_si512(p + 64), _mm512_loadu_si512(p + 128),
               _mm512_loadu_si512(p + 192)};
}

VELUMO_VBMI __m512i lookUp(const Plane& p, __m512i idx, __mmask64 upper) {
  return _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(p.a, idx, p.b),
                                _mm512_permutex2var_epi8(p.c, idx, p.d));
}

// 64 pixels in order, each written scale (1 or 2) times.
VELUMO_VBMI void store(std::uint32_t* d, int scale, __m512i a, __m512i b, __m512i c, __m512i e) {
  if (scale == 1) {
    _mm512_storeu_si512(d, a);
    _mm512_storeu_si512(d + 16, b);
    _mm512_storeu_si512(d + 32, c);
    _mm512_storeu_si512(d + 48, e);
    return;
  }
  // Each pixel twice by pairing it with itself: the order the indices were
  // put in makes the pairs come out in a row.
  _mm512_storeu_si512(d, _mm512_unpacklo_epi32(a, a));
  _mm512_storeu_si512(d + 16, _mm512_unpackhi_epi32(a, a));
  _mm512_storeu_si512(d + 32, _mm512_unpacklo_epi32(b, b));
  _mm512_storeu_si512(d + 48, _mm512_unpackhi_epi32(b, b));
  _mm512_storeu_si512(d + 64, _mm512_unpacklo_epi32(c, c));
  _mm512_storeu_si512(d + 80, _mm512_unpackhi_epi32(c, c));
  _mm512_storeu_si512(d + 96, _mm512_unpacklo_epi32(e, e));
  _mm512_storeu_si512(d + 112, _mm512_unpackhi_epi32(e, e));
}

// 64 indices a step: each byte of the host pixel looked up in its 256-byte
// plane by two byte permutations (indices below and from 128), the four
// planes then interleaved into pixels. The indices are first reordered so
// that the lane-wise interleaving leaves the pixels in order.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void convertRowVbmi(const BYTE* src, int width,
                                                                           int scale,
                                                                           const HostColourTable& table,
                                                                           std::uint32_t* dst) {
  const Plane p0 = loadPlane(table.plane(0)), p1 = loadPlane(table.plane(1)), p2 = loadPlane(table.plane(2)),
              p3 = loadPlane(table.plane(3));
  // Register k, lane L, element j of the interleaved result comes from
  // index position 16L + 4k + j; it should hold pixel 16k + 4L + j, or for
  // doubling (pairs taken from elements 0, 1 and 2, 3 of each lane) pixel
  // 16k + 2L + j, and 16k + 8 + 2L + j - 2.
  alignas(64) BYTE order[64];
  for (int lane = 0; lane < 4; ++lane)
    for (int k = 0; k < 4; ++k)
      for (int j = 0; j < 4; ++j)
        order[16 * lane + 4 * k + j] = BYTE(scale == 1 ? 16 * k + 4 * lane + j
                                            : j < 2    ? 16 * k + 2 * lane + j
                                                       : 16 * k + 8 + 2 * lane + j - 2);
  const __m512i reorder = _mm512_load_si512(order);
  for (int x = 0; x < width; x += 64) {
    const int n = width - x < 64 ? width - x : 64;
    const __m512i raw =
        n == 64 ? _mm512_loadu_si512(src + x) : _mm512_maskz_loadu_epi8((__mmask64(1) << n) - 1, src + x);
    const __m512i idx = _mm512_permutexvar_epi8(reorder, raw);
    const __mmask64 upper = _mm512_movepi8_mask(idx);
    const __m512i b0 = lookUp(p0, idx, upper), b1 = lookUp(p1, idx, upper), b2 = lookUp(p2, idx, upper),
                  b3 = lookUp(p3, idx, upper);
    const __m512i w01lo = _mm512_unpacklo_epi8(b0, b1), w01hi = _mm512_unpackhi_epi8(b0, b1);
    const __m512i w23lo = _mm512_unpacklo_epi8(b2, b3), w23hi = _mm512_unpackhi_epi8(b2, b3);
    const __m512i out0 = _mm512_unpacklo_epi16(w01lo, w23lo), out1 = _mm512_unpackhi_epi16(w01lo, w23lo),
                  out2 = _mm512_unpacklo_epi16(w01hi, w23hi), out3 = _mm512_unpackhi_epi16(w01hi, w23hi);
    if (n == 64) {
      store(dst + x * scale, scale, out0, out1, out2, out3);
      continue;
    }
    // The row's end through a buffer: masked stores are slow on some
    // processors, and only a whole step is converted.
    alignas(64) std::uint32_t rest[128];
    store(rest, scale, out0, out1, out2, out3);
    std::memcpy(dst + x * scale, rest, std::size_t(n) * std::size_t(scale) * 4u);
  }
}

bool haveVbmi() {
  static const bool have = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                           __builtin_cpu_supports("avx512vbmi");
  return have;
}
#endif

}  // namespace

void convertIndexedRowPlain(const BYTE* src, int width, int scale, const HostColourTable& table,
                            std::uint32_t* dst) {
  if (width <= 0) return;
  const std::uint32_t* t = table.pixels();
  switch (scale) {
    case 1:
      return convertRow1(src, width, t, dst);
    case 2:
      return convertRow2(src, width, t, dst);
    case 3:
      return convertRowFixed<3>(src, width, t, dst);
    case 4:
      return convertRowFixed<4>(src, width, t, dst);
    default:
      for (int x = 0; x < width; ++x) {
        const std::uint32_t c = t[src[x]];
        for (int i = 0; i < scale; ++i) *dst++ = c;
      }
  }
}

void convertIndexedRow(const BYTE* src, int width, int scale, const HostColourTable& table,
                       std::uint32_t* dst) {
  if (width <= 0) return;
#ifdef VELUMO_HAVE_VBMI_PATH
  if ((scale == 1 || scale == 2) && haveVbmi()) return convertRowVbmi(src, width, scale, table, dst);
#endif
  convertIndexedRowPlain(src, width, scale, table, dst);
}

void convertIndexedRect(const BYTE* src, std::size_t srcPitch, int width, int height, int scale,
                        const HostColourTable& table, BYTE* dst, std::size_t dstPitch) {
  if (width <= 0 || height <= 0 || scale <= 0) return;
  const std::size_t rowBytes = std::size_t(width) * std::size_t(scale) * 4u;
  for (int y = 0; y < height; ++y) {
    // The first host row converted, the others copied from it.
    BYTE* first = dst;
    convertIndexedRow(src + std::size_t(y) * srcPitch, width, scale, table,
                      reinterpret_cast<std::uint32_t*>(first));
    dst += dstPitch;
    for (int copy = 1; copy < scale; ++copy, dst += dstPitch) std::memcpy(dst, first, rowBytes);
  }
}

}  // namespace w16::backend
