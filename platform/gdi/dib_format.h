// Reading device-independent bitmaps: the header and colour table checked
// against the sizes the caller has, pixel rows and RLE runs decoded without
// reading past the data.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gdi/gdi_internal.h"

namespace w16::gdi {

struct DibLayout {
  int width = 0;
  int height = 0;  // rows, always positive
  bool topDown = false;
  int bitCount = 0;
  DWORD compression = BI_RGB;
  DWORD sizeImage = 0;
  long rowBytes = 0;  // BI_RGB rows, DWORD aligned
  // The colour table as colours (DIB_RGB_COLORS) or palette entries
  // (DIB_PAL_COLORS); empty for 24 bits.
  std::vector<RgbEntry> colours;
  std::vector<WORD> paletteIndices;
};

// Null with why in *error when the header or table does not hold together
// or does not fit in infoSize.
std::optional<DibLayout> readDibLayout(const BITMAPINFO* info, DWORD infoSize, UINT usage,
                                       std::string* error);

// The pixels of a part of a DIB, its top row first: colour-table indices up
// to 8 bits, 0x00RRGGBB colours at 24. (left, top) is the part's corner in
// the image, rows counted from the top.
struct DibPixels {
  int width = 0, rows = 0;
  int left = 0, top = 0;
  // Not cleared when sized: the decoders set every pixel.
  PixelStore indices;
  std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> rgb;
};

// Decodes `rows` rows (all the data is expected to hold). False when the
// data is short or a run lies.
bool decodeDib(const DibLayout& layout, const BYTE* bits, DWORD bitsSize, int rows, DibPixels& out);
// The same, keeping only the part `window` of the image (rows counted from
// its top; cut to the image). The whole stream is still checked, but only the
// part's pixels are stored: a small part of a huge RLE picture costs little.
bool decodeDib(const DibLayout& layout, const BYTE* bits, DWORD bitsSize, int rows, const RECT& window,
               DibPixels& out);

// RLE streams alone: `width` x `rows` indices, top row first (the stream
// starts at the bottom row), skipped pixels 0.
bool decodeRle8(const BYTE* data, std::size_t size, int width, int rows, std::vector<BYTE>& out);
bool decodeRle4(const BYTE* data, std::size_t size, int width, int rows, std::vector<BYTE>& out);

}  // namespace w16::gdi
