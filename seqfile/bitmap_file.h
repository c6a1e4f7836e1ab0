// A bitmap file's headers, checked, and the file in memory put in the one
// form the drawing call gets: a 40-byte info header with its colour table,
// and bottom-up rows.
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

struct BitmapHeader {
  DibHeaderAndColours info;  // header as in the file (height made positive)
  DWORD infoSize;            // header and colour table in bytes
  int colourCount;           // entries of the file's colour table (at most 256)
  DWORD width;
  DWORD height;
  std::size_t pixelOffset;  // where the rows start in the file
  DWORD bitsSize;           // of the rows: their extent uncompressed, else the rest of the file
  bool topDown;             // the file holds the top row first
  const BITMAPINFO* bitmapInfo() const { return reinterpret_cast<const BITMAPINFO*>(&info); }
};

struct BitmapFileView : BitmapHeader {
  const BYTE* bits;  // pixel rows inside the file's block
};

// Checks the first headSize bytes of a file of fileLength bytes: the "BM"
// type, the headers and the colour table must lie in those bytes, and
// uncompressed rows must fit in the file's length.
std::optional<BitmapHeader> checkBitmapHeader(const BYTE* head, std::size_t headSize, std::size_t fileLength);

// A whole file of size bytes at data, checked as above. A top-down file has
// its rows turned over in place, so data is changed.
std::optional<BitmapFileView> openBitmapFile(BYTE* data, std::size_t size);
