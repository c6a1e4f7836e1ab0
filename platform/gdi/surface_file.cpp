/*
 * Turns a surface into the bytes of a complete BMP or PNG in memory, then writes them out in one
 * go. Both encoders take their palette from the same colour list and copy the pixel values
 * unchanged as 8-bit palette indices, whatever the surface's depth. They differ in byte order,
 * little-endian for BMP and big-endian for PNG, and in row order.
 */
#include "gdi/surface_file.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "gdi/colour_match.h"

namespace w16::gdi {
namespace {

// The colours a surface's values show.
std::vector<RgbEntry> coloursOf(const Surface& s) {
  // One entry for each value the depth can hold: 4 bits give 16 colours, 8 bits give 256.
  const int count = 1 << s.bitsPixel;
  std::vector<RgbEntry> colours;
  for (int v = 0; v < count; ++v) colours.push_back(indexColour(BYTE(v), s.bitsPixel));
  return colours;
}

void put16(std::vector<BYTE>& out, unsigned v) {
  out.push_back(BYTE(v));
  out.push_back(BYTE(v >> 8));
}
void put32(std::vector<BYTE>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(BYTE(v >> (8 * i)));
}
void put32be(std::vector<BYTE>& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(BYTE(v >> (8 * i)));
}

std::vector<BYTE> bmpBytes(const Surface& s) {
  const auto colours = coloursOf(s);
  // BMP rows are padded to a multiple of four bytes: a width of 5 takes 8, a width of 8 stays 8.
  const std::uint32_t rowBytes = (std::uint32_t(s.width) + 3) & ~3u;
  const std::uint32_t table = 256 * 4, offset = 14 + 40 + table;
  std::vector<BYTE> out;
  out.reserve(offset + rowBytes * std::uint32_t(s.height));
  out.push_back('B');
  out.push_back('M');
  put32(out, offset + rowBytes * std::uint32_t(s.height));
  put32(out, 0);
  put32(out, offset);
  put32(out, 40);
  put32(out, std::uint32_t(s.width));
  put32(out, std::uint32_t(s.height));
  put16(out, 1);
  put16(out, 8);
  // Compression, image size, two resolutions and two colour counts. A zero count of used colours
  // means the full 256 at 8 bits, so the table below must have 256 entries; shallower surfaces
  // fill up with black.
  for (int i = 0; i < 6; ++i) put32(out, 0);
  for (int i = 0; i < 256; ++i) {
    RgbEntry c = i < int(colours.size()) ? colours[std::size_t(i)] : RgbEntry{0, 0, 0};
    out.insert(out.end(), {c.blue, c.green, c.red, 0});
  }
  // A positive height in the header means the bottom row comes first.
  for (int y = s.height - 1; y >= 0; --y) {
    const BYTE* row = s.row(y);
    out.insert(out.end(), row, row + s.width);
    out.insert(out.end(), rowBytes - std::uint32_t(s.width), 0);
  }
  return out;
}

void pngChunk(std::vector<BYTE>& out, const char* type, const std::vector<BYTE>& data) {
  put32be(out, std::uint32_t(data.size()));
  // Taken after the length is written, because the checksum covers the type and the data but not
  // the length.
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
  put32be(out, std::uint32_t(crc));
}

bool pngBytes(const Surface& s, std::vector<BYTE>& out) {
  const auto colours = coloursOf(s);
  std::vector<BYTE> raw;
  raw.reserve(std::size_t(s.width + 1) * std::size_t(s.height));
  for (int y = 0; y < s.height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), s.row(y), s.row(y) + s.width);
  }
  // Goes into compress2 as the room available and comes back as the bytes used, hence the resize
  // afterwards.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<BYTE> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK) return false;
  packed.resize(packedSize);
  const BYTE signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.assign(signature, signature + 8);
  std::vector<BYTE> header;
  put32be(header, std::uint32_t(s.width));
  put32be(header, std::uint32_t(s.height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices
  pngChunk(out, "IHDR", header);
  std::vector<BYTE> plte;
  for (const RgbEntry& c : colours) plte.insert(plte.end(), {c.red, c.green, c.blue});
  pngChunk(out, "PLTE", plte);
  pngChunk(out, "IDAT", packed);
  pngChunk(out, "IEND", {});
  return true;
}

// Only the path is lowered before comparing, so ext must be given in lower case.
bool endsWith(const std::string& path, const char* ext) {
  const std::size_t n = std::strlen(ext);
  if (path.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(path[path.size() - n + i])) != ext[i]) return false;
  return true;
}

}  // namespace

bool saveSurface(const Surface& surface, const std::string& path) {
  if (surface.width <= 0 || surface.height <= 0) return false;
  std::vector<BYTE> bytes;
  if (endsWith(path, ".png")) {
    if (!pngBytes(surface, bytes)) return false;
  } else {
    bytes = bmpBytes(surface);
  }
  // Opened only once the bytes are ready, so a failed encoding leaves an existing file as it was.
  // The pointer closes the file on each return below.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
  // Brings out write errors still held back by buffering, since the result of the close is not
  // seen.
  return std::fflush(file.get()) == 0;
}

}  // namespace w16::gdi
