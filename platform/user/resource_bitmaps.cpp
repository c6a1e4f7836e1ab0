// LoadBitmap: a .bmp resource as a bitmap for the display; a two-colour
// picture of black and white becomes a monochrome bitmap.
#include <w16/w16.h>

#include <cstring>
#include <string>

#include "kernel/resources.h"

namespace {

// Built byte by byte, so neither alignment nor the host's byte order matters: 36 04 00 00 gives
// 0x436, or 1078.
DWORD le32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

// Colour entries take four bytes, of which the last is not compared. Black and white may come in
// either order; any other pair keeps the picture in colour.
bool blackAndWhite(const BITMAPINFOHEADER& h, const BYTE* table, DWORD tableSize) {
  if (h.biBitCount != 1 || tableSize < 8) return false;
  const auto grey = [&](int i, BYTE level) {
    return table[i * 4] == level && table[i * 4 + 1] == level && table[i * 4 + 2] == level;
  };
  return (grey(0, 0) && grey(1, 255)) || (grey(0, 255) && grey(1, 0));
}

}  // namespace

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
  const auto value = reinterpret_cast<std::uintptr_t>(name);
  // A pointer value below 0x10000 is a number, not text: 12 looks up "#12".
  const std::string n = value < 0x10000 ? "#" + std::to_string(value) : std::string(name);
  const auto file = w16::findResource("BITMAP", n);
  constexpr DWORD FileHeader = 14;
  // The size is tested first, so an empty result never has its bytes read.
  if (file.size() < FileHeader + sizeof(BITMAPINFOHEADER) || file[0] != 'B' || file[1] != 'M') return nullptr;
  const DWORD offset = le32(&file[10]);
  // Guarantees a full header in front of the bits. With an offset of 62, 48 bytes are copied: a
  // header of 40 and two colours.
  if (offset < FileHeader + sizeof(BITMAPINFOHEADER) || offset > file.size()) return nullptr;
  // The header and its colour table, copied so they are aligned.
  const DWORD infoSize = offset - FileHeader;
  std::string info(infoSize, '\0');
  std::memcpy(info.data(), &file[FileHeader], infoSize);
  const auto* bitmapInfo = reinterpret_cast<const BITMAPINFO*>(info.data());
  const BITMAPINFOHEADER& header = bitmapInfo->bmiHeader;
  if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biWidth <= 0 || header.biHeight == 0)
    return nullptr;
  const BYTE* bits = &file[offset];
  const DWORD bitsSize = DWORD(file.size() - offset);

  HDC screen = GetDC(nullptr);
  HBITMAP bitmap;
  if (blackAndWhite(header, reinterpret_cast<const BYTE*>(info.data()) + header.biSize,
                    infoSize - header.biSize)) {
    // A negative height marks rows stored top-down; the bitmap needs the plain count, while the
    // header passed on keeps the sign.
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    bitmap = CreateBitmap(header.biWidth, height, 1, 1, nullptr, 0);
    if (bitmap &&
        !SetDIBits(screen, bitmap, 0, UINT(height), bits, bitsSize, bitmapInfo, infoSize, DIB_RGB_COLORS)) {
      DeleteObject(bitmap);
      // Falls through rather than returning, so the screen DC is still released.
      bitmap = nullptr;
    }
  } else {
    bitmap = CreateDIBitmap(screen, &header, CBM_INIT, bits, bitsSize, bitmapInfo, infoSize, DIB_RGB_COLORS);
  }
  ReleaseDC(nullptr, screen);
  return bitmap;
}
