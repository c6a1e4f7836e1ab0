/*
 * Builds an uncompressed 8-bit BMP in memory, headers, 256 palette entries and padded rows, then
 * writes it with one fwrite. The put helpers append low byte first, so the order of calls in
 * saveBmp is the file layout.
 */
#include "bmp_writer.h"

#include <cstdio>
#include <vector>

namespace {
void put16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<unsigned char>& out, unsigned v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
}  // namespace

bool saveBmp(const w16::gdi::Surface& surface, const std::string& path) {
  // Rows take a multiple of 4 bytes: a width of 5 gives (5 + 3) & ~3 = 8.
  const unsigned stride = (unsigned(surface.width) + 3) & ~3u;
  const unsigned offset = 14 + 40 + 1024;
  std::vector<unsigned char> out;
  out.push_back('B');
  out.push_back('M');
  put32(out, offset + stride * unsigned(surface.height));
  put32(out, 0);
  put32(out, offset);
  put32(out, 40);
  put32(out, unsigned(surface.width));
  put32(out, unsigned(surface.height));
  put16(out, 1);
  put16(out, 8);
  for (int i = 0; i < 6; ++i) put32(out, i == 4 ? 256 : 0);
  for (const auto& c : w16::gdi::systemPalette()) {
    out.push_back(c.blue);
    out.push_back(c.green);
    out.push_back(c.red);
    out.push_back(0);
  }
  for (int y = surface.height - 1; y >= 0; --y) {
    const BYTE* row = surface.row(y);
    out.insert(out.end(), row, row + surface.width);
    out.resize(out.size() + (stride - unsigned(surface.width)), 0);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose comes first so that the file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}
