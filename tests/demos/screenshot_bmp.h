// Reads the screenshots the null backend saves (8-bit with a colour table,
// or 24-bit), for looking at pixels of a region.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// Decodes a whole BMP file, read into memory at once, into one flat array of packed colours, so
// that tests can look up pixels by coordinate. readScreenshot gives nullopt for a file it cannot
// open, parse or find complete. at() does no range check, so callers clip x and y to width and
// height first.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, top row first
  std::uint32_t at(int x, int y) const { return rgb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

inline std::optional<Screenshot> readScreenshot(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string data{std::istreambuf_iterator<char>(in), {}};
  // An offset past the end reads as 0, so a short file fails the later checks instead of being
  // read out of bounds.
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    if (at + 4 <= data.size()) std::memcpy(&v, data.data() + at, 4);
    return v;
  };
  auto u16 = [&](std::size_t at) { return std::uint16_t(u32(at) & 0xFFFF); };
  if (data.size() < 54 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
  Screenshot shot;
  // A negative height marks a file stored top row first; other files are stored bottom row first
  // and are flipped below.
  const std::int32_t height = std::int32_t(u32(22));
  shot.width = int(u32(18));
  shot.height = height < 0 ? -height : height;
  const int bits = u16(28);
  if (shot.width <= 0 || shot.height <= 0 || (bits != 8 && bits != 24)) return std::nullopt;
  const std::size_t table = 14 + u32(14), pixels = u32(10);
  // Rows are padded to 4 bytes: 5 pixels of 24 bits need 15 bytes and take (120 + 31) / 32 * 4 =
  // 16.
  const std::size_t stride = (std::size_t(shot.width) * std::size_t(bits) + 31) / 32 * 4;
  if (pixels + stride * std::size_t(shot.height) > data.size()) return std::nullopt;
  shot.rgb.resize(std::size_t(shot.width) * std::size_t(shot.height));
  for (int y = 0; y < shot.height; ++y) {
    const std::size_t row = pixels + stride * std::size_t(height < 0 ? y : shot.height - 1 - y);
    for (int x = 0; x < shot.width; ++x) {
      std::size_t at = bits == 8 ? table + 4 * std::size_t(std::uint8_t(data[row + std::size_t(x)]))
                                 : row + 3 * std::size_t(x);
      // A palette index can point past the end of a short colour table.
      if (at + 3 > data.size()) return std::nullopt;
      const auto b = std::uint8_t(data[at]), g = std::uint8_t(data[at + 1]), r = std::uint8_t(data[at + 2]);
      shot.rgb[std::size_t(y) * std::size_t(shot.width) + std::size_t(x)] =
          std::uint32_t(r) << 16 | g << 8 | b;
    }
  }
  return shot;
}
