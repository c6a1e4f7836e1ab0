// An 8-bit screenshot as the programs write it, kept as palette indices
// and their colours, for the tests that run the programs (the demos and
// export tests read any depth as RGB with demos/screenshot_bmp.h).
#pragma once

#include <w16/types.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct IndexedScreenshot {
  int width = 0, height = 0;
  std::vector<BYTE> pixels;  // top-down
  std::vector<COLORREF> colours;

  bool load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 54 + 1024 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    auto u32 = [&](std::size_t at) {
      DWORD v;
      std::memcpy(&v, bytes.data() + at, 4);
      return v;
    };
    const DWORD offset = u32(10);
    width = int(u32(18));
    height = int(LONG(u32(22)));
    const WORD bits = WORD(BYTE(bytes[28]) | BYTE(bytes[29]) << 8);
    if (bits != 8 || width <= 0 || height <= 0) return false;
    const std::size_t stride = (std::size_t(width) + 3) / 4 * 4;
    if (offset < 54 + 1024 || bytes.size() < offset + stride * std::size_t(height)) return false;
    for (int i = 0; i < 256; ++i) {
      const char* e = bytes.data() + 54 + 4 * i;
      colours.push_back(RGB(BYTE(e[2]), BYTE(e[1]), BYTE(e[0])));
    }
    pixels.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
      std::memcpy(&pixels[std::size_t(y) * std::size_t(width)],
                  bytes.data() + offset + stride * std::size_t(height - 1 - y), std::size_t(width));
    return true;
  }
  COLORREF at(int x, int y) const {
    return colours[pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]];
  }
  // How many pixels show the colour.
  int count(COLORREF colour) const {
    int n = 0;
    for (BYTE p : pixels) n += colours[p] == colour;
    return n;
  }
  // The smallest rectangle holding every pixel of the colour.
  RECT bounds(COLORREF colour) const {
    RECT r{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (at(x, y) == colour) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1);
          r.bottom = std::max(r.bottom, y + 1);
        }
    return r;
  }
};
