// The inner pass of SpriteBlt: source pixels stored over the destination by
// whether they equal the key, one read of each pixel.
#pragma once

#include <cstddef>

#include "gdi/byte_translate.h"

namespace w16::gdi {

// For rows rows of n pixels, stride apart: dst[i] = src[i] where src[i] is
// the key and onKey is set, or where it is not the key and offKey is set;
// every other dst pixel stays. dst and src must not overlap. A level below
// the host's best is for checking every form.
void spriteRows(BYTE key, bool onKey, bool offKey, BYTE* dst, std::size_t dstStride, const BYTE* src,
                std::size_t srcStride, int rows, std::size_t n, SimdLevel level = bestSimdLevel());

}  // namespace w16::gdi
