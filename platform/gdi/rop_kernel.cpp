#include "gdi/rop_kernel.h"

#include <cstdint>
#include <cstring>

namespace w16::gdi {
namespace {

using Word = std::uint64_t;

Word load(const BYTE* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
void store(BYTE* p, Word w) { std::memcpy(p, &w, sizeof w); }

// Sum of the minterms of the code, eight pixels at a time.
inline Word evaluate(BYTE index, Word p, Word s, Word d) {
  Word result = 0;
  for (int term = 0; term < 8; ++term) {
    if (!(index & (1 << term))) continue;
    Word t = (term & 4) ? p : ~p;
    t &= (term & 2) ? s : ~s;
    t &= (term & 1) ? d : ~d;
    result |= t;
  }
  return result;
}

Word spread(BYTE b) { return Word(b) * 0x0101010101010101ull; }

template <class Op>
void each(BYTE* dst, const BYTE* src, std::size_t n, BYTE mask, Op op) {
  for (std::size_t i = 0; i < n; ++i) dst[i] = BYTE(op(src[i], dst[i]) & mask);
}

}  // namespace

void ropRowGeneric(BYTE index, BYTE* dst, const BYTE* src, const BYTE* pattern, std::size_t n, BYTE mask) {
  const Word m = spread(mask);
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    Word p = pattern ? load(pattern + i) : 0;
    Word s = src ? load(src + i) : 0;
    store(dst + i, evaluate(index, p, s, load(dst + i)) & m);
  }
  for (; i < n; ++i) {
    Word p = pattern ? pattern[i] : 0;
    Word s = src ? src[i] : 0;
    dst[i] = BYTE(evaluate(index, p, s, dst[i]) & mask);
  }
}

// Wider vectors where the processor has them.
__attribute__((target_clones("avx2", "default"))) void ropRow(BYTE index, BYTE* dst, const BYTE* src,
                                                              const BYTE* pattern, std::size_t n, BYTE mask) {
  if (index == rop::SrcCopy) {  // source values are already within the depth
    std::memmove(dst, src, n);
    return;
  }
  switch (index) {
#define W16_SOURCE_CASE(name, expression)                                                \
  case rop::name:                                                                        \
    each(dst, src, n, mask, [](BYTE s, [[maybe_unused]] BYTE d) { return expression; }); \
    return;
    W16_SOURCE_ROPS(W16_SOURCE_CASE)
#undef W16_SOURCE_CASE
    case rop::MergeCopy:
      for (std::size_t i = 0; i < n; ++i) dst[i] = BYTE(pattern[i] & src[i] & mask);
      return;
    case rop::PatCopy:
      for (std::size_t i = 0; i < n; ++i) dst[i] = BYTE(pattern[i] & mask);
      return;
    case rop::DstInvert:
      for (std::size_t i = 0; i < n; ++i) dst[i] = BYTE(~dst[i] & mask);
      return;
    case rop::Blackness:
      std::memset(dst, 0, n);
      return;
    case rop::Whiteness:
      std::memset(dst, mask, n);
      return;
    case rop::Nop:
      return;
    default:
      ropRowGeneric(index, dst, src, pattern, n, mask);
  }
}

BYTE rop2AsIndex(int rop2) {
  // R2 code k (1..16): bit (2p + d) of (k - 1) is the result for pen bit p
  // and destination bit d. Spread it over the source bit, which R2 ignores.
  int table = (rop2 - 1) & 15;
  BYTE index = 0;
  for (int term = 0; term < 8; ++term) {
    int p = (term >> 2) & 1, d = term & 1;
    if (table & (1 << (p * 2 + d))) index |= BYTE(1 << term);
  }
  return index;
}

}  // namespace w16::gdi
