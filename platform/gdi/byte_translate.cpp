#include "gdi/byte_translate.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace w16::gdi {
namespace {

// The ranges follow each other from 0 to 255, so a value's offset is the
// first range's plus, for every later range it reaches (v >= first), the
// step to that range's offset. Unrolled for N ranges.
template <int N>
__attribute__((target("avx512bw"))) std::size_t stepsAvx512(const BYTE* first, const BYTE* offset,
                                                            const BYTE* in, BYTE* out, std::size_t n) {
  __m512i f[N], step[N];
  for (int r = 1; r < N; ++r) {
    f[r] = _mm512_set1_epi8(char(first[r]));
    step[r] = _mm512_set1_epi8(char(BYTE(offset[r] - offset[r - 1])));
  }
  const __m512i base = _mm512_set1_epi8(char(offset[0]));
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    __m512i v = _mm512_loadu_si512(in + i);
    __m512i result = _mm512_add_epi8(v, base);
    for (int r = 1; r < N; ++r)
      result = _mm512_mask_add_epi8(result, _mm512_cmpge_epu8_mask(v, f[r]), result, step[r]);
    _mm512_storeu_si512(out + i, result);
  }
  return i;
}

template <int N>
__attribute__((target("avx2"))) std::size_t stepsAvx2(const BYTE* first, const BYTE* offset, const BYTE* in,
                                                      BYTE* out, std::size_t n) {
  __m256i f[N], step[N];
  for (int r = 1; r < N; ++r) {
    f[r] = _mm256_set1_epi8(char(first[r]));
    step[r] = _mm256_set1_epi8(char(BYTE(offset[r] - offset[r - 1])));
  }
  const __m256i base = _mm256_set1_epi8(char(offset[0]));
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
    __m256i result = _mm256_add_epi8(v, base);
    for (int r = 1; r < N; ++r) {
      __m256i reached = _mm256_cmpeq_epi8(_mm256_max_epu8(v, f[r]), v);
      result = _mm256_add_epi8(result, _mm256_and_si256(reached, step[r]));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), result);
  }
  return i;
}

template <int N>
std::size_t stepsSse2(const BYTE* first, const BYTE* offset, const BYTE* in, BYTE* out, std::size_t n) {
  __m128i f[N], step[N];
  for (int r = 1; r < N; ++r) {
    f[r] = _mm_set1_epi8(char(first[r]));
    step[r] = _mm_set1_epi8(char(BYTE(offset[r] - offset[r - 1])));
  }
  const __m128i base = _mm_set1_epi8(char(offset[0]));
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    __m128i result = _mm_add_epi8(v, base);
    for (int r = 1; r < N; ++r) {
      __m128i reached = _mm_cmpeq_epi8(_mm_max_epu8(v, f[r]), v);
      result = _mm_add_epi8(result, _mm_and_si128(reached, step[r]));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
  }
  return i;
}

// Any table: sixteen shuffles look each value's low four bits up in each
// sixteenth of the table, then bits 4 to 7 pick among them pairwise. A
// left shift brings the deciding bit to the top of each byte, where the
// blends read it.
__attribute__((target("avx512bw"))) std::size_t shufflesAvx512(const BYTE* table, const BYTE* in, BYTE* out,
                                                               std::size_t n) {
  __m512i sub[16];
  for (int h = 0; h < 16; ++h) {
    BYTE lanes[64];
    for (int l = 0; l < 4; ++l) std::memcpy(lanes + 16 * l, table + 16 * h, 16);
    sub[h] = _mm512_loadu_si512(lanes);
  }
  const __m512i low = _mm512_set1_epi8(0x0F);
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const __m512i v = _mm512_loadu_si512(in + i);
    const __m512i lo = _mm512_and_si512(v, low);
    __m512i level[16];
    for (int h = 0; h < 16; ++h) level[h] = _mm512_shuffle_epi8(sub[h], lo);
    const __mmask64 bit[4] = {_mm512_movepi8_mask(_mm512_slli_epi16(v, 3)),
                              _mm512_movepi8_mask(_mm512_slli_epi16(v, 2)),
                              _mm512_movepi8_mask(_mm512_slli_epi16(v, 1)), _mm512_movepi8_mask(v)};
    for (int b = 0, width = 16; width > 1; ++b, width /= 2)
      for (int j = 0; j < width / 2; ++j)
        level[j] = _mm512_mask_blend_epi8(bit[b], level[2 * j], level[2 * j + 1]);
    _mm512_storeu_si512(out + i, level[0]);
  }
  return i;
}

__attribute__((target("avx2"))) std::size_t shufflesAvx2(const BYTE* table, const BYTE* in, BYTE* out,
                                                         std::size_t n) {
  __m256i sub[16];
  for (int h = 0; h < 16; ++h)
    sub[h] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table + 16 * h)));
  const __m256i low = _mm256_set1_epi8(0x0F);
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
    const __m256i lo = _mm256_and_si256(v, low);
    __m256i level[16];
    for (int h = 0; h < 16; ++h) level[h] = _mm256_shuffle_epi8(sub[h], lo);
    const __m256i bit[4] = {_mm256_slli_epi16(v, 3), _mm256_slli_epi16(v, 2), _mm256_slli_epi16(v, 1), v};
    for (int b = 0, width = 16; width > 1; ++b, width /= 2)
      for (int j = 0; j < width / 2; ++j)
        level[j] = _mm256_blendv_epi8(level[2 * j], level[2 * j + 1], bit[b]);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), level[0]);
  }
  return i;
}

// Any table as four 64-entry quarters: bits 0 to 6 of a value pick an
// entry of the lower or the upper half, bit 7 between the halves. Rows
// that end inside a vector take masked loads and stores.
__attribute__((target("avx512vbmi,avx512bw"), always_inline)) inline __m512i lookVbmi(__m512i q0, __m512i q1,
                                                                                      __m512i q2, __m512i q3,
                                                                                      __m512i v) {
  const __m512i low = _mm512_permutex2var_epi8(q0, v, q1), high = _mm512_permutex2var_epi8(q2, v, q3);
  return _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high);
}

// Past this many bytes, a target the caller says is cold is written past
// the cache: a frame file's new bitmap is not looked at before the next
// frames are read, and a sequence's frames do not fit in the cache anyway.
constexpr std::size_t StreamBytes = 256 * 1024;

// Rows apart by their strides (negative for rows bottom-up), the quarters
// kept in registers from the first row to the last.
__attribute__((target("avx512vbmi,avx512bw"))) void permutesVbmi(const BYTE* table, const BYTE* in,
                                                                 std::ptrdiff_t inStride, BYTE* out,
                                                                 std::ptrdiff_t outStride, int rows,
                                                                 std::size_t n, bool cold) {
  const __m512i q0 = _mm512_loadu_si512(table), q1 = _mm512_loadu_si512(table + 64),
                q2 = _mm512_loadu_si512(table + 128), q3 = _mm512_loadu_si512(table + 192);
  const __mmask64 tail = n % 64 ? ~__mmask64(0) >> (64 - n % 64) : 0;
  const bool stream = cold && std::size_t(rows) * n >= StreamBytes;
  for (int y = 0; y < rows; ++y) {
    const BYTE* from = in + std::ptrdiff_t(y) * inStride;
    BYTE* to = out + std::ptrdiff_t(y) * outStride;
    std::size_t i = 0;
    if (stream && (reinterpret_cast<std::uintptr_t>(to) & 63) == 0)
      for (; i + 64 <= n; i += 64)
        _mm512_stream_si512(reinterpret_cast<__m512i*>(to + i),
                            lookVbmi(q0, q1, q2, q3, _mm512_loadu_si512(from + i)));
    for (; i + 64 <= n; i += 64)
      _mm512_storeu_si512(to + i, lookVbmi(q0, q1, q2, q3, _mm512_loadu_si512(from + i)));
    if (tail)
      _mm512_mask_storeu_epi8(to + i, tail,
                              lookVbmi(q0, q1, q2, q3, _mm512_maskz_loadu_epi8(tail, from + i)));
  }
  if (stream) _mm_sfence();
}

using StepFn = std::size_t (*)(const BYTE*, const BYTE*, const BYTE*, BYTE*, std::size_t);

template <int... Ns>
StepFn pick(SimdLevel level, int count, std::integer_sequence<int, Ns...>) {
  StepFn fn = nullptr;
  auto choose = [&](auto n) {
    constexpr int N = decltype(n)::value;
    fn = level >= SimdLevel::Avx512 ? &stepsAvx512<N>
         : level == SimdLevel::Avx2 ? &stepsAvx2<N>
                                    : &stepsSse2<N>;
  };
  ((count == Ns + 1 ? (choose(std::integral_constant<int, Ns + 1>{}), 0) : 0), ...);
  return fn;
}

// Table lookups stay scalar (vectorised byte gathers are slower), eight at
// a time through one word.
#if defined(__clang__)
#define VELUMO_SCALAR_LOOPS
#else
#define VELUMO_SCALAR_LOOPS __attribute__((optimize("no-tree-vectorize")))
#endif
VELUMO_SCALAR_LOOPS void lookUp(const BYTE* table, const BYTE* in, BYTE* out, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, in + i, 8);
    std::uint64_t r = 0;
    for (int k = 0; k < 8; ++k) r |= std::uint64_t(table[(w >> (8 * k)) & 0xFF]) << (8 * k);
    std::memcpy(out + i, &r, 8);
  }
  for (; i < n; ++i) out[i] = table[in[i]];
}

}  // namespace

SimdLevel bestSimdLevel() {
  static const SimdLevel best = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi")
                                    ? SimdLevel::Avx512Vbmi
                                : __builtin_cpu_supports("avx512bw") ? SimdLevel::Avx512
                                : __builtin_cpu_supports("avx2")     ? SimdLevel::Avx2
                                                                     : SimdLevel::Sse2;
  return best;
}

std::vector<SimdLevel> hostSimdLevels() {
  std::vector<SimdLevel> levels;
  for (int l = 0; l <= int(bestSimdLevel()); ++l) levels.push_back(SimdLevel(l));
  return levels;
}

ByteTranslation::ByteTranslation(const std::array<BYTE, 256>& table, SimdLevel level) : table_(table) {
  identity_ = true;
  for (int i = 0; i < 256 && identity_; ++i) identity_ = table[std::size_t(i)] == i;
  // As fast as a copy, whatever the table: as fast as the fewest ranges.
  if (level == SimdLevel::Avx512Vbmi) {
    permutes_ = &permutesVbmi;
    return;
  }
  int count = 0;
  for (int i = 0; i < 256;) {
    BYTE offset = BYTE(table[std::size_t(i)] - i);
    int j = i;
    while (j + 1 < 256 && BYTE(table[std::size_t(j + 1)] - (j + 1)) == offset) ++j;
    if (count == MaxRanges) {  // too many ranges: shuffles, or the table alone
      shuffles_ = level >= SimdLevel::Avx512 ? &shufflesAvx512
                  : level == SimdLevel::Avx2 ? &shufflesAvx2
                                             : nullptr;
      return;
    }
    first_[std::size_t(count)] = BYTE(i);
    offset_[std::size_t(count++)] = offset;
    i = j + 1;
  }
  if (level != SimdLevel::None) steps_ = pick(level, count, std::make_integer_sequence<int, MaxRanges>{});
}

void ByteTranslation::apply(const BYTE* in, BYTE* out, std::size_t n) const {
  applyRows(in, 0, out, 0, 1, n);
}

void ByteTranslation::applyRows(const BYTE* in, std::ptrdiff_t inStride, BYTE* out, std::ptrdiff_t outStride,
                                int rows, std::size_t n, bool cold) const {
  if (n == 0 || rows <= 0) return;
  if (permutes_ && !identity_) {
    permutes_(table_.data(), in, inStride, out, outStride, rows, n, cold);
    return;
  }
  for (int y = 0; y < rows; ++y) {
    const BYTE* from = in + std::ptrdiff_t(y) * inStride;
    BYTE* to = out + std::ptrdiff_t(y) * outStride;
    if (identity_) {
      std::memmove(to, from, n);
      continue;
    }
    const std::size_t i = steps_      ? steps_(first_.data(), offset_.data(), from, to, n)
                          : shuffles_ ? shuffles_(table_.data(), from, to, n)
                                      : 0;
    lookUp(table_.data(), from + i, to + i, n - i);
  }
}

}  // namespace w16::gdi
