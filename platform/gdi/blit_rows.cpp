/*
 * Builds one set of row passes three times, for AVX-512, for AVX2 and for the build's own target,
 * and picks one at run time by level. Each copy has its own namespace, so the same function names
 * can exist side by side.
 */
#include "gdi/blit_rows.h"

#include "gdi/rop_kernel.h"

namespace w16::gdi {
// The same passes for each vector level: everything the included body
// defines, lambdas too, takes the level's target.
namespace avx512 {
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512vl,avx2"))), apply_to = function)
#include "gdi/blit_rows_kernel.inc"
#pragma clang attribute pop
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl,avx2")
#include "gdi/blit_rows_kernel.inc"
#pragma GCC pop_options
#endif
}  // namespace avx512
namespace avx2 {
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#include "gdi/blit_rows_kernel.inc"
#pragma clang attribute pop
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#include "gdi/blit_rows_kernel.inc"
#pragma GCC pop_options
#endif
}  // namespace avx2
namespace plain {
#include "gdi/blit_rows_kernel.inc"
}  // namespace plain

// The level must be one the processor supports, because the wider copies use instructions that
// others lack.
bool blitRows(BYTE index, const SourceConversion& conv, BYTE* dst, std::size_t dstStride, const BYTE* src,
              std::size_t srcStride, int rows, std::size_t n, BYTE mask, SimdLevel level) {
  switch (level) {
    case SimdLevel::Avx512:
    // Shares the AVX-512 copy, whose target list has no VBMI.
    case SimdLevel::Avx512Vbmi:
      return avx512::blitRows(index, conv, dst, dstStride, src, srcStride, rows, n, mask);
    case SimdLevel::Avx2:
      return avx2::blitRows(index, conv, dst, dstStride, src, srcStride, rows, n, mask);
    // The levels below Avx2 end here.
    default:
      return plain::blitRows(index, conv, dst, dstStride, src, srcStride, rows, n, mask);
  }
}

}  // namespace w16::gdi
