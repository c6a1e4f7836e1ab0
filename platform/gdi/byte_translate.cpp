#include "gdi/byte_translate.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace w16::gdi {
namespace {

// A value's range decides its offset: for each range, (v - first) <= span
// (unsigned) selects the range's offset. N ranges, fully unrolled.
template <int N>
__attribute__((target("avx2"))) std::size_t rangesAvx2(const BYTE* first, const BYTE* span,
                                                       const BYTE* offset, const BYTE* in, BYTE* out,
                                                       std::size_t n) {
  __m256i f[N], s[N], o[N];
  for (int r = 0; r < N; ++r) {
    f[r] = _mm256_set1_epi8(char(first[r]));
    s[r] = _mm256_set1_epi8(char(span[r]));
    o[r] = _mm256_set1_epi8(char(offset[r]));
  }
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
    __m256i add = _mm256_setzero_si256();
    for (int r = 0; r < N; ++r) {
      __m256i d = _mm256_sub_epi8(v, f[r]);
      __m256i inside = _mm256_cmpeq_epi8(_mm256_min_epu8(d, s[r]), d);
      add = _mm256_or_si256(add, _mm256_and_si256(inside, o[r]));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_add_epi8(v, add));
  }
  return i;
}

template <int N>
std::size_t rangesSse2(const BYTE* first, const BYTE* span, const BYTE* offset, const BYTE* in, BYTE* out,
                       std::size_t n) {
  __m128i f[N], s[N], o[N];
  for (int r = 0; r < N; ++r) {
    f[r] = _mm_set1_epi8(char(first[r]));
    s[r] = _mm_set1_epi8(char(span[r]));
    o[r] = _mm_set1_epi8(char(offset[r]));
  }
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    __m128i add = _mm_setzero_si128();
    for (int r = 0; r < N; ++r) {
      __m128i d = _mm_sub_epi8(v, f[r]);
      __m128i inside = _mm_cmpeq_epi8(_mm_min_epu8(d, s[r]), d);
      add = _mm_or_si128(add, _mm_and_si128(inside, o[r]));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(v, add));
  }
  return i;
}

using RangeFn = std::size_t (*)(const BYTE*, const BYTE*, const BYTE*, const BYTE*, BYTE*, std::size_t);

template <int... Ns>
RangeFn pick(int count, bool avx2, std::integer_sequence<int, Ns...>) {
  RangeFn fn = nullptr;
  ((count == Ns + 1 ? (fn = avx2 ? &rangesAvx2<Ns + 1> : &rangesSse2<Ns + 1>, 0) : 0), ...);
  return fn;
}

bool hasAvx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}

// Table lookups stay scalar (vectorised byte gathers are slower), eight at
// a time through one word.
__attribute__((optimize("no-tree-vectorize"))) void lookUp(const BYTE* table, const BYTE* in, BYTE* out,
                                                           std::size_t n) {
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

ByteTranslation::ByteTranslation(const std::array<BYTE, 256>& table) : table_(table) {
  identity_ = true;
  for (int i = 0; i < 256 && identity_; ++i) identity_ = table[std::size_t(i)] == i;
  int count = 0;
  for (int i = 0; i < 256;) {
    BYTE offset = BYTE(table[std::size_t(i)] - i);
    int j = i;
    while (j + 1 < 256 && BYTE(table[std::size_t(j + 1)] - (j + 1)) == offset) ++j;
    if (count == MaxRanges) {
      count = -1;
      break;
    }
    ranges_[std::size_t(count++)] = Range{BYTE(i), BYTE(j), offset};
    i = j + 1;
  }
  rangeCount_ = count < 0 ? 0 : count;
}

void ByteTranslation::apply(const BYTE* in, BYTE* out, std::size_t n) const {
  if (identity_) {
    std::memmove(out, in, n);
    return;
  }
  std::size_t i = 0;
  if (rangeCount_) {
    BYTE first[MaxRanges], span[MaxRanges], offset[MaxRanges];
    for (int r = 0; r < rangeCount_; ++r) {
      first[r] = ranges_[std::size_t(r)].first;
      span[r] = BYTE(ranges_[std::size_t(r)].last - ranges_[std::size_t(r)].first);
      offset[r] = ranges_[std::size_t(r)].offset;
    }
    RangeFn fn = pick(rangeCount_, hasAvx2(), std::make_integer_sequence<int, MaxRanges>{});
    i = fn(first, span, offset, in, out, n);
  }
  lookUp(table_.data(), in + i, out + i, n - i);
}

}  // namespace w16::gdi
