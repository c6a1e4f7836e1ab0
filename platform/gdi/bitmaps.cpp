// Device-dependent bitmaps: monochrome or in the display's format.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/bitmap_bits.h"
#include "gdi/dc_state.h"
#include "gdi/display.h"
#include "gdi/gdi_objects.h"
#include "gdi/text/font_object.h"

namespace w16::gdi {
namespace {

// Keeps both sides within the signed 16-bit fields GetObject fills; at 8 bits the row size, 16384
// bytes, fits too.
constexpr int MaxSide = 16384;

// Gives a null handle for an empty, negative or oversized bitmap. Otherwise the new object is
// moved into addObject, and callers reach it through the handle.
HBITMAP createBitmap(int width, int height, int bitsPixel) {
  if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return HBITMAP();
  auto bitmap = std::make_unique<BitmapObject>(width, height, bitsPixel);
  return handle_cast<HBITMAP>(addObject(std::move(bitmap)));
}

// Unpacks WORD-aligned rows from bits and reads at most size bytes. A row cut short is completed
// with zeros and the rows after it keep their pixels: for 10x4 monochrome, rowBytes is 2, so 5
// bytes fill rows 0 and 1, give row 2 one byte and a zero, and leave row 3 alone.
void writeBits(Surface& s, const BYTE* bits, DWORD size) {
  const int rowBytes = bitmapWidthBytes(s.width, s.bitsPixel);
  std::vector<BYTE> row(std::size_t(rowBytes), 0);
  for (int y = 0; y < s.height; ++y) {
    std::size_t at = std::size_t(y) * std::size_t(rowBytes);
    if (at >= size) break;
    std::size_t n = std::min<std::size_t>(std::size_t(rowBytes), size - at);
    // The buffer is reused, so without this a short last row would end in the previous row's
    // bytes.
    std::fill(row.begin(), row.end(), 0);
    std::memcpy(row.data(), bits + at, n);
    unpackRow(row.data(), s.bitsPixel, s.width, s.row(y));
  }
}

}  // namespace
}  // namespace w16::gdi

using namespace w16::gdi;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits, DWORD bitsSize) {
  // One plane of one bit is monochrome; anything else is the display's format.
  int bpp = planes * bitsPixel == 1 ? 1 : displayBits();
  HBITMAP h = createBitmap(width, height, bpp);
  // The handle was made just above, so the lookup is used unchecked; bitsSize limits how much of
  // bits is read.
  if (h && bits) writeBits(findBitmap(h)->surface(), static_cast<const BYTE*>(bits), bitsSize);
  return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bitmap, const void* bits, DWORD bitsSize) {
  if (!bitmap) return HBITMAP();
  return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bits,
                      bitsSize);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  DcState* s = dcFromHandle(dc);
  if (!s) return HBITMAP();
  // Compatible with what the DC holds: a fresh memory DC's 1x1 monochrome
  // bitmap gives a monochrome one.
  const auto target = s->surfaceFormat();
  // A DC without a surface format falls back to the display's depth.
  int bpp = target ? target->bitsPixel : displayBits();
  return createBitmap(width, height, bpp);
}

// Tries fonts first, where a negative result means the object is something else, then each type by
// dynamic_cast. An unknown handle or type gives 0.
int GetObject(HGDIOBJ object, int bufferSize, void* buffer) {
  GdiObject* o = findObject(object);
  if (!o) return 0;
  // Fonts describe themselves (the text module's LOGFONT).
  if (int n = text::getFontObject(object, bufferSize, buffer); n >= 0) return n;
  if (auto* b = dynamic_cast<BitmapObject*>(o)) {
    BITMAP info{};
    info.bmType = 0;
    const SurfaceFormat f = b->format();
    info.bmWidth = std::int16_t(f.width);
    info.bmHeight = std::int16_t(f.height);
    info.bmWidthBytes = std::int16_t(bitmapWidthBytes(f.width, f.bitsPixel));
    info.bmPlanes = 1;
    info.bmBitsPixel = BYTE(f.bitsPixel);
    // A null buffer asks for the size needed, whatever bufferSize says.
    if (!buffer) return int(sizeof info);
    int n = std::min(bufferSize, int(sizeof info));
    // Stops a negative bufferSize from turning into a huge std::size_t in the copy below.
    if (n <= 0) return 0;
    std::memcpy(buffer, &info, std::size_t(n));
    return n;
  }
  if (auto* p = dynamic_cast<PenObject*>(o)) {
    LOGPEN info{WORD(p->style), std::int16_t(p->width), 0, p->colour};
    if (!buffer) return int(sizeof info);
    // A short buffer gets the structure's leading bytes; a negative size counts as 0, so nothing
    // is copied and 0 is returned.
    int n = std::clamp(bufferSize, 0, int(sizeof info));
    std::memcpy(buffer, &info, std::size_t(n));
    return n;
  }
  if (auto* br = dynamic_cast<BrushObject*>(o)) {
    LOGBRUSH info{WORD(br->style), br->colour, 0};
    if (!buffer) return int(sizeof info);
    int n = std::clamp(bufferSize, 0, int(sizeof info));
    std::memcpy(buffer, &info, std::size_t(n));
    return n;
  }
  if (auto* pal = dynamic_cast<PaletteObject*>(o)) {
    WORD count = WORD(pal->entries.size());
    if (!buffer) return int(sizeof count);
    // The entry count is copied whole or not at all, unlike the structures above, which may be cut
    // short.
    if (bufferSize < int(sizeof count)) return 0;
    std::memcpy(buffer, &count, sizeof count);
    return int(sizeof count);
  }
  return 0;
}

// Packs each row into a buffer first, so that the last one can be cut to the room left: with
// 2-byte rows and a count of 5 it copies 2, 2 and 1 bytes and returns 5.
LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits) {
  BitmapObject* b = findBitmap(bitmap);
  if (!b || !bits || count <= 0) return 0;
  const Surface& s = b->surface();
  const int rowBytes = bitmapWidthBytes(s.width, s.bitsPixel);
  std::vector<BYTE> row(std::size_t(rowBytes), 0);
  BYTE* out = static_cast<BYTE*>(bits);
  LONG written = 0;
  for (int y = 0; y < s.height && written < count; ++y) {
    std::fill(row.begin(), row.end(), 0);
    packRow(s.row(y), s.bitsPixel, s.width, row.data());
    LONG n = std::min<LONG>(rowBytes, count - written);
    std::memcpy(out + written, row.data(), std::size_t(n));
    written += n;
  }
  return written;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits) {
  BitmapObject* b = findBitmap(bitmap);
  if (!b || !bits) return 0;
  Surface& s = b->surface();
  // The size of all rows, which caps both the bytes read and the result: 10x4 monochrome is 8
  // bytes, so a count of 20 returns 8.
  DWORD total = DWORD(bitmapWidthBytes(s.width, s.bitsPixel)) * DWORD(s.height);
  writeBits(s, static_cast<const BYTE*>(bits), std::min(count, total));
  // While the bitmap is selected into a DC, that DC is told the whole surface changed, even if
  // count covered only some rows.
  if (b->selectedInto)
    if (DcState* dc = dcFromHandle(b->selectedInto)) dc->touched(RECT{0, 0, s.width, s.height});
  return LONG(std::min(count, total));
}
