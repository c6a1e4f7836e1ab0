// Handmade bitmap files for the tests: any depth, 40- or 12-byte headers,
// bottom-up or top-down, with pixels given as colour-table indices (or RGB
// for 24 bits).
#pragma once

#include <w16/w16.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Describes a picture in BmpSpec, which makeBmp turns into the bytes of a whole file: file header,
// info header, colour table and rows. The pixel function is asked with y = 0 as the top row
// whatever the order in the file, so one spec gives the same picture bottom-up and top-down.
struct BmpSpec {
  int width = 4;
  int height = 4;
  int bitsPixel = 8;
  bool coreHeader = false;
  bool topDown = false;
  std::vector<RGBQUAD> colours;  // empty: a grey ramp of the full depth
  // Pixel at (x, y) with y = 0 the top row: an index, or 0xRRGGBB at 24 bits.
  std::function<DWORD(int x, int y)> pixel = [](int, int) { return DWORD(0); };
};

// Rows are padded to whole groups of 4 bytes: 5 pixels at 4 bits are 20 bits and take 4 bytes, 100
// pixels at 1 bit take 16.
inline int bmpStride(int width, int bitsPixel) { return (width * bitsPixel + 31) / 32 * 4; }

inline std::string makeBmp(const BmpSpec& spec) {
  std::vector<RGBQUAD> colours = spec.colours;
  if (colours.empty() && spec.bitsPixel <= 8) {
    const int n = 1 << spec.bitsPixel;
    for (int i = 0; i < n; ++i) {
      // Spreads the ramp over 0 to 255: 16 colours step by 17, 2 colours are black and white.
      BYTE v = BYTE(n == 1 ? 0 : i * 255 / (n - 1));
      colours.push_back(RGBQUAD{v, v, v, 0});
    }
  }
  const int headerSize = spec.coreHeader ? 12 : 40;
  const int entrySize = spec.coreHeader ? 3 : 4;
  const int stride = bmpStride(spec.width, spec.bitsPixel);
  const int offset = 14 + headerSize + entrySize * int(colours.size());
  // The zeros matter: unwritten header fields and row padding keep them, and 1- and 4-bit pixels
  // are merged in with |=.
  std::string out(std::size_t(offset + stride * spec.height), '\0');
  // The type of value decides how many bytes are written, so the casts in the calls fix each
  // field's width. memcpy also allows for offsets that are not aligned.
  auto put = [&](std::size_t at, auto value) { std::memcpy(out.data() + at, &value, sizeof value); };
  out[0] = 'B';
  out[1] = 'M';
  put(2, DWORD(out.size()));
  put(10, DWORD(offset));
  put(14, DWORD(headerSize));
  if (spec.coreHeader) {
    put(18, WORD(spec.width));
    put(20, WORD(spec.height));
    put(22, WORD(1));
    put(24, WORD(spec.bitsPixel));
  } else {
    put(18, LONG(spec.width));
    put(22, LONG(spec.topDown ? -spec.height : spec.height));
    put(26, WORD(1));
    put(28, WORD(spec.bitsPixel));
    // Looks at the spec's own list, not the filled-in ramp, so a default table is recorded as 0,
    // meaning the full depth.
    put(46, DWORD(spec.colours.empty() ? 0 : colours.size()));
  }
  for (std::size_t i = 0; i < colours.size(); ++i)
    std::memcpy(out.data() + 14 + headerSize + i * entrySize, &colours[i], std::size_t(entrySize));
  for (int y = 0; y < spec.height; ++y) {
    const int fileRow = spec.topDown ? y : spec.height - 1 - y;
    BYTE* row = reinterpret_cast<BYTE*>(out.data()) + offset + fileRow * stride;
    for (int x = 0; x < spec.width; ++x) {
      const DWORD v = spec.pixel(x, y);
      switch (spec.bitsPixel) {
        case 1:
          row[x / 8] |= BYTE((v & 1) << (7 - x % 8));
          break;
        case 4:
          row[x / 2] |= BYTE((v & 15) << (x % 2 ? 0 : 4));
          break;
        case 8:
          row[x] = BYTE(v);
          break;
        case 24:
          row[3 * x] = BYTE(v);
          row[3 * x + 1] = BYTE(v >> 8);
          row[3 * x + 2] = BYTE(v >> 16);
          break;
      }
    }
  }
  return out;
}
