// A bitmap file in memory, checked and put in the one form the drawing call
// gets: a 40-byte info header with its colour table, and bottom-up rows.
#pragma once

#include <w16/w16.h>

#include <cstddef>
#include <optional>

#pragma pack(push, 1)
struct DibHeaderAndColours {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};
#pragma pack(pop)

struct BitmapFileView {
  DibHeaderAndColours info;  // header as in the file (height made positive)
  DWORD infoSize;            // header and colour table in bytes
  int colourCount;           // entries of the file's colour table (at most 256)
  const BYTE* bits;          // pixel rows inside the file's block
  DWORD bitsSize;
  DWORD width;
  DWORD height;
  const BITMAPINFO* bitmapInfo() const { return reinterpret_cast<const BITMAPINFO*>(&info); }
};

// Checks the "BM" type first (notBitmapType is set when that alone fails).
// Refuses a file shorter than its headers, colour table or pixel rows claim.
// A top-down file has its rows turned over in place, so data is changed.
std::optional<BitmapFileView> openBitmapFile(BYTE* data, std::size_t size);
