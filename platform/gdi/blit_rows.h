// Whole rectangles of the source operations animation lives on (copies,
// masks made and applied, between colour and monochrome), each pixel
// converted and combined in one pass.
#pragma once

#include <cstddef>

#include "gdi/blit_source.h"
#include "gdi/byte_translate.h"

namespace w16::gdi {

// dst and src are the first pixels of rows rows of n pixels, stride apart;
// they must not overlap. False, with nothing drawn, for a combination that
// has no such pass (the caller then goes row by row). A level below the
// host's best is for checking every form.
bool blitRows(BYTE index, const SourceConversion& conv, BYTE* dst, std::size_t dstStride, const BYTE* src,
              std::size_t srcStride, int rows, std::size_t n, BYTE mask, SimdLevel level = bestSimdLevel());

}  // namespace w16::gdi
