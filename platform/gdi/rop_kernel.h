// Ternary raster operations on rows of pixel indices.
#pragma once

#include <w16/types.h>

#include <cstddef>

namespace w16::gdi {

// The index byte of a raster code: bit (p<<2 | s<<1 | d) of it is the
// result for pattern bit p, source bit s and destination bit d.
constexpr BYTE ropIndex(DWORD rop) { return BYTE((rop >> 16) & 0xFF); }
constexpr bool ropUsesSource(BYTE index) { return ((index >> 2) & 0x33) != (index & 0x33); }
constexpr bool ropUsesPattern(BYTE index) { return ((index >> 4) & 0x0F) != (index & 0x0F); }
constexpr bool ropUsesDestination(BYTE index) { return ((index >> 1) & 0x55) != (index & 0x55); }

// The index bytes of the codes with fast paths.
namespace rop {
constexpr BYTE Blackness = 0x00;
constexpr BYTE NotSrcCopy = 0x33;
constexpr BYTE DstInvert = 0x55;
constexpr BYTE SrcInvert = 0x66;
constexpr BYTE SrcAnd = 0x88;
constexpr BYTE Nop = 0xAA;  // the destination stays
constexpr BYTE MergeCopy = 0xC0;
constexpr BYTE SrcCopy = 0xCC;
constexpr BYTE SrcPaint = 0xEE;
constexpr BYTE PatCopy = 0xF0;
constexpr BYTE Whiteness = 0xFF;
}  // namespace rop

// The one list of fast paths that combine a source pixel s with a
// destination pixel d, as X(name, expression); the row kernel below and every
// blit pass (blit_rows_kernel.inc) take their cases from it, and the tests
// hold each against ropRowGeneric.
#define W16_SOURCE_ROPS(X) \
  X(SrcCopy, s)            \
  X(NotSrcCopy, BYTE(~s))  \
  X(SrcAnd, BYTE(s& d))    \
  X(SrcPaint, BYTE(s | d)) \
  X(SrcInvert, BYTE(s ^ d))

// dst[i] = rop(pattern[i], src[i], dst[i]) & mask for n pixels. src and
// pattern may be null when the code does not use them. Common codes take
// fast paths; ropRowGeneric evaluates any code bit by bit, the reference the
// fast paths must equal.
void ropRow(BYTE index, BYTE* dst, const BYTE* src, const BYTE* pattern, std::size_t n, BYTE mask);
void ropRowGeneric(BYTE index, BYTE* dst, const BYTE* src, const BYTE* pattern, std::size_t n, BYTE mask);

// The binary raster operations of pens (R2_BLACK ... R2_WHITE) as ternary
// index bytes over pattern = pen and destination.
BYTE rop2AsIndex(int rop2);

}  // namespace w16::gdi
