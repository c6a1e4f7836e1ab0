/*
 * Copies source pixels over destination rows where they match, or differ from, a key value, in one
 * of three forms picked by the SIMD level. The AVX-512 form takes whole rows, odd tail included.
 * The AVX2 form does just the full 32-pixel blocks and returns how far it got, so that the plain
 * loop can finish the row from there; at lower levels the plain loop starts at pixel 0.
 */
#include "gdi/sprite_rows.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace w16::gdi {
namespace {

// Masked stores: transparent pixels are not even read back.
__attribute__((target("avx512bw"))) void rowsAvx512(BYTE key, bool onKey, bool offKey, BYTE* dst,
                                                    std::size_t dstStride, const BYTE* src,
                                                    std::size_t srcStride, int rows, std::size_t n) {
  const __m512i k = _mm512_set1_epi8(char(key));
  // The low n % 64 bits are set: n = 70 leaves 6, so the shift is 58 and the mask 0x3F. A zero
  // remainder is kept apart because shifting a 64-bit value by 64 is undefined.
  const __mmask64 tail = n % 64 ? (~__mmask64(0) >> (64 - n % 64)) : 0;
  for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride) {
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
      const __m512i v = _mm512_loadu_si512(src + i);
      const __mmask64 equal = _mm512_cmpeq_epi8_mask(v, k);
      const __mmask64 take = (onKey ? equal : 0) | (offKey ? ~equal : 0);
      _mm512_mask_storeu_epi8(dst + i, take, v);
    }
    if (tail) {
      const __m512i v = _mm512_maskz_loadu_epi8(tail, src + i);
      const __mmask64 equal = _mm512_cmpeq_epi8_mask(v, k);
      // Lanes past the row were loaded as zero and would pass as equal to a key of 0, or as
      // unequal to another key, so the tail mask must drop them before the store.
      const __mmask64 take = ((onKey ? equal : 0) | (offKey ? ~equal : 0)) & tail;
      _mm512_mask_storeu_epi8(dst + i, take, v);
    }
  }
}

__attribute__((target("avx2"))) std::size_t rowAvx2(BYTE key, bool onKey, bool offKey, BYTE* dst,
                                                    const BYTE* src, std::size_t n) {
  const __m256i k = _mm256_set1_epi8(char(key));
  const __m256i on = _mm256_set1_epi8(onKey ? -1 : 0), off = _mm256_set1_epi8(offKey ? -1 : 0);
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i equal = _mm256_cmpeq_epi8(v, k);
    // AVX2 has no masked byte store, so the destination is read, blended and written back whole.
    const __m256i take = _mm256_or_si256(_mm256_and_si256(equal, on), _mm256_andnot_si256(equal, off));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_blendv_epi8(d, v, take));
  }
  return i;
}

void rowPlain(BYTE key, bool onKey, bool offKey, BYTE* __restrict dst, const BYTE* __restrict src,
              std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const bool take = src[i] == key ? onKey : offKey;
    dst[i] = take ? src[i] : dst[i];
  }
}

}  // namespace

void spriteRows(BYTE key, bool onKey, bool offKey, BYTE* dst, std::size_t dstStride, const BYTE* src,
                std::size_t srcStride, int rows, std::size_t n, SimdLevel level) {
  if (!onKey && !offKey) return;
  if (level >= SimdLevel::Avx512) {
    rowsAvx512(key, onKey, offKey, dst, dstStride, src, srcStride, rows, n);
    return;
  }
  for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride) {
    const std::size_t done = level == SimdLevel::Avx2 ? rowAvx2(key, onKey, offKey, dst, src, n) : 0;
    rowPlain(key, onKey, offKey, dst + done, src + done, n - done);
  }
}

}  // namespace w16::gdi
