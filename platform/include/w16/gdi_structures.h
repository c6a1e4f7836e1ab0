// Packed little-endian GDI records: bitmaps, DIB headers, palettes, pens and
// brushes, exactly as they lie in files and memory.
#pragma once

#include <w16/types.h>

#pragma pack(push, 1)

struct BITMAP {
  std::int16_t bmType;
  std::int16_t bmWidth;
  std::int16_t bmHeight;
  std::int16_t bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  std::uint32_t bmBits;  // a far pointer in the classic layout; always 0 here
};
static_assert(sizeof(BITMAP) == 14);

struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct BITMAPCOREHEADER {
  DWORD bcSize;
  WORD bcWidth;
  WORD bcHeight;
  WORD bcPlanes;
  WORD bcBitCount;
};
static_assert(sizeof(BITMAPCOREHEADER) == 12);

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
static_assert(sizeof(RGBQUAD) == 4);

struct RGBTRIPLE {
  BYTE rgbtBlue;
  BYTE rgbtGreen;
  BYTE rgbtRed;
};
static_assert(sizeof(RGBTRIPLE) == 3);

// The colour table follows the header; callers allocate it with the header.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[];
};
static_assert(sizeof(BITMAPINFO) == 40);

struct BITMAPCOREINFO {
  BITMAPCOREHEADER bmciHeader;
  RGBTRIPLE bmciColors[];
};
static_assert(sizeof(BITMAPCOREINFO) == 12);

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};
static_assert(sizeof(PALETTEENTRY) == 4);

struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[];
};
static_assert(sizeof(LOGPALETTE) == 4);

struct LOGBRUSH {
  WORD lbStyle;
  COLORREF lbColor;
  std::int16_t lbHatch;
};
static_assert(sizeof(LOGBRUSH) == 8);

// The pen width is a point whose y is unused, as classic.
struct LOGPEN {
  WORD lopnStyle;
  std::int16_t lopnWidthX;
  std::int16_t lopnWidthY;
  COLORREF lopnColor;
};
static_assert(sizeof(LOGPEN) == 10);

#pragma pack(pop)
