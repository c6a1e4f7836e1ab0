// w16 GDI: display and palettes, bitmaps and DCs, raster operations, DIBs,
// regions, drawing, fonts and text.
//
// Where a classic call takes a pointer whose extent it cannot know (bitmap
// bits, DIB headers and pixels), the call here also takes that extent in
// bytes and never reads or writes beyond it.
#pragma once

#include <w16/gdi_constants.h>
#include <w16/gdi_structures.h>
#include <w16/gdi_text.h>
#include <w16/types.h>

// DCs and objects.
HDC CreateCompatibleDC(HDC dc);
HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HPEN SelectObject(HDC dc, HPEN pen);
HFONT SelectObject(HDC dc, HFONT font);
int SelectObject(HDC dc, HRGN region);  // the region's kind, as SelectClipRgn
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
int GetObject(HGDIOBJ object, int bufferSize, void* buffer);
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);  // saved < 0: relative to the newest
int GetDeviceCaps(HDC dc, int index);

// Attributes.
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
DWORD SetBrushOrg(HDC dc, int x, int y);  // the previous origin, x low, y high
DWORD GetBrushOrg(HDC dc);

// Bitmaps. Rows of bitmap bits are packed and WORD aligned, as classic.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits, DWORD bitsSize);
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap, const void* bits, DWORD bitsSize);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits);

// Raster operations.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Ours, beyond the classic calls: a sprite's transparent draw in one call.
// The pixels are exactly those of three blits through a monochrome mask of
// the rectangle's size,
//   BitBlt(mask, 0, 0, width, height, src, xSrc, ySrc, maskRop);  // SRCCOPY or NOTSRCCOPY
//   BitBlt(dst, x, y, width, height, mask, 0, 0, applyRop);
//   BitBlt(dst, x, y, width, height, src, xSrc, ySrc, paintRop);
// with BitBlt's conversions (a source pixel of src's background colour is 1
// in the mask; onto colour, 1 becomes dst's background colour and 0 its text
// colour), limited to where the source has pixels. Where these reduce to
// storing source pixels by whether they are src's background colour (the
// usual SRCAND/SRCPAINT pairs with black text on a white background), each
// pixel is read once and no mask is made.
BOOL SpriteBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD maskRop,
               DWORD applyRop, DWORD paintRop);

// Palettes.
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
BOOL UnrealizeObject(HGDIOBJ object);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
void AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);
COLORREF GetNearestColor(HDC dc, COLORREF colour);
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);

// Device-independent bitmaps. infoSize counts the header and its colour
// table; bitsSize the pixel data.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, DWORD bitsSize, const BITMAPINFO* info, DWORD infoSize,
                  UINT usage, DWORD rop);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits, DWORD bitsSize,
              const BITMAPINFO* info, DWORD infoSize, UINT usage);
int SetDIBitsToDevice(HDC dc, int x, int y, int width, int height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, DWORD bitsSize, const BITMAPINFO* info,
                      DWORD infoSize, UINT usage);
// bits may be null: only the header (and biSizeImage) is filled in.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, DWORD bitsSize,
              BITMAPINFO* info, DWORD infoSize, UINT usage);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, DWORD bitsSize,
                       const BITMAPINFO* info, DWORD infoSize, UINT usage);

// Regions and clipping.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
void SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* rect);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN a, HRGN b);
int SelectClipRgn(HDC dc, HRGN region);  // null: no clip region
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
int GetClipBox(HDC dc, RECT* rect);
BOOL PtVisible(HDC dc, int x, int y);

// Pens and brushes.
HPEN CreatePen(int style, int width, COLORREF colour);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// Drawing.
DWORD MoveTo(HDC dc, int x, int y);  // the previous position, x low, y high
DWORD GetCurrentPosition(HDC dc);
BOOL LineTo(HDC dc, int x, int y);
using LINEDDAPROC = void (*)(int x, int y, LPARAM data);
void LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF colour, UINT type);
BOOL FloodFill(HDC dc, int x, int y, COLORREF border);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);

// Rectangle painting and icons, which the classic system exports from its
// window manager but which are plain drawing.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC dc, const RECT* rect);
void DrawFocusRect(HDC dc, const RECT* rect);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// The masks are packed WORD-aligned rows; andSize/xorSize their extents.
HICON CreateIcon(HINSTANCE instance, int width, int height, BYTE planes, BYTE bitsPixel, const void* andBits,
                 DWORD andSize, const void* xorBits, DWORD xorSize);
HCURSOR CreateCursor(HINSTANCE instance, int xHotSpot, int yHotSpot, int width, int height,
                     const void* andBits, DWORD andSize, const void* xorBits, DWORD xorSize);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
