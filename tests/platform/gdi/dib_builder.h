// Handmade DIBs: a header with its colour table, and packed rows.
#pragma once

#include <w16/gdi.h>

#include <cstring>
#include <vector>

struct TestDib {
  std::vector<BYTE> info;  // header + colour table
  std::vector<BYTE> bits;
  const BITMAPINFO* header() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
  BITMAPINFO* header() { return reinterpret_cast<BITMAPINFO*>(info.data()); }
};

// A 40-byte-header DIB of width x height (negative: top-down) with `colours`
// table entries, rows zeroed.
inline TestDib makeDib(int width, int height, int bitCount, const std::vector<RGBQUAD>& colours,
                       DWORD compression = BI_RGB) {
  TestDib d;
  d.info.resize(sizeof(BITMAPINFOHEADER) + colours.size() * sizeof(RGBQUAD));
  BITMAPINFOHEADER h{};
  h.biSize = 40;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = WORD(bitCount);
  h.biCompression = compression;
  h.biClrUsed = DWORD(colours.size());
  std::memcpy(d.info.data(), &h, sizeof h);
  if (!colours.empty()) std::memcpy(d.info.data() + 40, colours.data(), colours.size() * sizeof(RGBQUAD));
  long rowBytes = ((long(width) * bitCount + 31) / 32) * 4;
  d.bits.assign(std::size_t(rowBytes) * std::size_t(height < 0 ? -height : height), 0);
  return d;
}
