/*
 * Converts one row at a time between packed 1- or 4-bit pixels and one byte per pixel; at other
 * depths both directions copy width bytes unchanged.
 */
#include "gdi/bitmap_bits.h"

#include <cstring>

namespace w16::gdi {

void unpackRow(const BYTE* packed, int bitsPixel, int width, BYTE* out) {
  switch (bitsPixel) {
    case 1:
      // Pixel 10 sits in byte 1, shifted down by 7 - 2 = 5.
      for (int x = 0; x < width; ++x) out[x] = (packed[x >> 3] >> (7 - (x & 7))) & 1;
      break;
    case 4:
      for (int x = 0; x < width; ++x) out[x] = (x & 1) ? packed[x >> 1] & 0x0F : packed[x >> 1] >> 4;
      break;
    default:
      std::memcpy(out, packed, std::size_t(width));
  }
}

void packRow(const BYTE* pixels, int bitsPixel, int width, BYTE* out) {
  switch (bitsPixel) {
    case 1:
      for (int x = 0; x < width; x += 8) {
        BYTE b = 0;
        // A width of 10 ends with two pixels in the top bits of byte 1; the other six stay 0.
        for (int i = 0; i < 8 && x + i < width; ++i) b |= BYTE((pixels[x + i] & 1) << (7 - i));
        out[x >> 3] = b;
      }
      break;
    case 4:
      for (int x = 0; x < width; x += 2) {
        BYTE hi = pixels[x] & 0x0F, lo = x + 1 < width ? pixels[x + 1] & 0x0F : 0;
        out[x >> 1] = BYTE(hi << 4 | lo);
      }
      break;
    default:
      std::memcpy(out, pixels, std::size_t(width));
  }
}

}  // namespace w16::gdi
