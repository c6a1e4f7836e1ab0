// Packed pixel rows (1, 4 or 8 bits, most significant first) to and from a
// one-byte-per-pixel row.
#pragma once

#include <w16/types.h>

namespace w16::gdi {

// Bytes of a classic bitmap row: WORD aligned.
inline int bitmapWidthBytes(int width, int bitsPixel) { return ((width * bitsPixel + 15) / 16) * 2; }
// Bytes of a DIB row: DWORD aligned.
inline long dibRowBytes(long width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

void unpackRow(const BYTE* packed, int bitsPixel, int width, BYTE* out);
void packRow(const BYTE* pixels, int bitsPixel, int width, BYTE* out);

}  // namespace w16::gdi
