/*
 * Turns canvases into Windows bitmap, icon and cursor files. Each file is built whole in a byte
 * vector, headers first, then colour table, then packed pixel rows, and written in one go. The
 * rows are packed before the headers because the headers state their size. Bitmaps and icons share
 * the info header, the colour table and the row packing; an icon or cursor adds a one-bit mask
 * made from its transparent colour.
 */
#include "picture_files.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace pictures {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as these formats require, whatever the byte order of the machine running the
// tool.
void put16(Bytes& out, unsigned v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void put32(Bytes& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Rounds a row up to whole 32-bit words: 330 pixels at 4 bits are 1320 bits, so 42 words or 168
// bytes.
int rowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

void putInfoHeader(Bytes& out, int width, int height, int bits, std::uint32_t imageSize) {
  put32(out, 40);
  put32(out, std::uint32_t(width));
  // A positive height tells readers that the rows run bottom-up, matching packRows.
  put32(out, std::uint32_t(height));
  put16(out, 1);
  put16(out, unsigned(bits));
  put32(out, 0);  // BI_RGB
  put32(out, imageSize);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
}

void putColourTable(Bytes& out, int count) {
  for (int i = 0; i < count; ++i) {
    // With two colours the table is black, white, so a set bit means white; index 1 of the
    // standard colours would be maroon.
    const Rgb& c = count == 2 ? StandardColours[i == 0 ? Black : White] : StandardColours[i];
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
}

// Rows bottom-up, as the file keeps them.
Bytes packRows(const Canvas& canvas, int bits) {
  const int stride = rowBytes(canvas.width(), bits);
  Bytes rows(std::size_t(stride * canvas.height()), 0);
  for (int y = 0; y < canvas.height(); ++y) {
    // Canvas row 0 goes to the end of the buffer, the bottom row to its start.
    std::uint8_t* row = &rows[std::size_t((canvas.height() - 1 - y) * stride)];
    for (int x = 0; x < canvas.width(); ++x) {
      const Colour c = canvas.at(x, y);
      if (bits == 4) {
        // The even pixel takes the high half of the byte; OR works because the rows start zeroed.
        row[x / 2] |= std::uint8_t(x % 2 ? c : c << 4);
      } else if (c != Black) {
        // The leftmost pixel is the top bit. At one bit, any colour but black counts as white.
        row[x / 8] |= std::uint8_t(0x80 >> (x % 8));
      }
    }
  }
  return rows;
}

bool writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

bool writeBitmap(const std::string& path, const Canvas& canvas, int bits) {
  const int colours = 1 << bits;
  const Bytes rows = packRows(canvas, bits);
  // File header, info header and four bytes per colour: 118 for 16 colours, 62 for two.
  const std::uint32_t offset = 14 + 40 + std::uint32_t(colours) * 4;
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  put32(out, offset + std::uint32_t(rows.size()));
  put32(out, 0);
  put32(out, offset);
  putInfoHeader(out, canvas.width(), canvas.height(), bits, std::uint32_t(rows.size()));
  putColourTable(out, colours);
  out.insert(out.end(), rows.begin(), rows.end());
  return writeFile(path, out);
}

}  // namespace

bool writeColourBitmap(const std::string& path, const Canvas& canvas) { return writeBitmap(path, canvas, 4); }
bool writeMonochromeBitmap(const std::string& path, const Canvas& canvas) {
  return writeBitmap(path, canvas, 1);
}

namespace {
// Every pixel of the transparent colour becomes see-through, so a picture cannot also show that
// colour.
bool writeIconFile(const std::string& path, const Canvas& canvas, Colour transparent, bool cursor, int hotX,
                   int hotY) {
  Canvas image = canvas;
  Canvas mask(canvas.width(), canvas.height(), Black);
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.at(x, y) == transparent) {
        // The mask is ANDed with the screen, then the image XORed in: mask 1 with image 0 leaves
        // the screen unchanged, while mask 0 clears it for the picture's colour.
        image.set(x, y, Black);
        mask.set(x, y, White);
      }
  const Bytes xorRows = packRows(image, 4), andRows = packRows(mask, 1);
  // For 32 x 32 this is 40 + 64 + 512 + 128 = 744 bytes.
  const std::uint32_t imageSize = 40 + 16 * 4 + std::uint32_t(xorRows.size() + andRows.size());
  Bytes out;
  put16(out, 0);
  put16(out, cursor ? 2 : 1);  // a cursor or an icon
  put16(out, 1);               // one image
  out.push_back(std::uint8_t(canvas.width()));
  out.push_back(std::uint8_t(canvas.height()));
  out.push_back(16);
  out.push_back(0);
  put16(out, cursor ? unsigned(hotX) : 1);  // planes of an icon, the hot spot of a cursor
  put16(out, cursor ? unsigned(hotY) : 4);
  put32(out, imageSize);
  put32(out, 6 + 16);
  // The image header counts the colour image and the mask together.
  putInfoHeader(out, canvas.width(), canvas.height() * 2, 4, 0);
  putColourTable(out, 16);
  out.insert(out.end(), xorRows.begin(), xorRows.end());
  out.insert(out.end(), andRows.begin(), andRows.end());
  return writeFile(path, out);
}

}  // namespace

bool writeIcon(const std::string& path, const Canvas& canvas, Colour transparent) {
  return writeIconFile(path, canvas, transparent, false, 0, 0);
}
bool writeCursor(const std::string& path, const Canvas& canvas, Colour transparent, int hotX, int hotY) {
  return writeIconFile(path, canvas, transparent, true, hotX, hotY);
}

}  // namespace pictures
