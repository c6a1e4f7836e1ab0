// Screen indices to host pixels: every width and scale the window can ask
// for gives each pixel its table colour, scale x scale times, and writes
// nothing outside the rectangle.
#include "backend/pixel_convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using w16::backend::HostColourTable;

HostColourTable randomTable(std::mt19937& random) {
  HostColourTable table;
  for (int i = 0; i < 256; ++i) table.set(i, std::uint32_t(random()));
  return table;
}

std::vector<BYTE> randomIndices(std::mt19937& random, std::size_t n) {
  std::vector<BYTE> v(n);
  for (BYTE& b : v) b = BYTE(random());
  return v;
}

struct Case {
  int width, height, scale;
};

class PixelConvert : public ::testing::TestWithParam<Case> {};

TEST_P(PixelConvert, EachPixelIsItsColourScaleTimesScaleWithinTheRectangle) {
  const Case c = GetParam();
  std::mt19937 random(unsigned(c.width * 131 + c.scale));
  const HostColourTable table = randomTable(random);
  // A source wider than the rectangle and a host surface with a margin all
  // round, both filled with what must stay.
  const int srcPitch = c.width + 5;
  const std::vector<BYTE> src = randomIndices(random, std::size_t(srcPitch) * std::size_t(c.height));
  const int margin = 3, hostWidth = c.width * c.scale + 2 * margin,
            hostHeight = c.height * c.scale + 2 * margin;
  constexpr std::uint32_t Guard = 0xDEADBEEF;
  std::vector<std::uint32_t> host(std::size_t(hostWidth) * std::size_t(hostHeight), Guard);
  BYTE* topLeft = reinterpret_cast<BYTE*>(host.data() + margin * hostWidth + margin);
  w16::backend::convertIndexedRect(src.data(), std::size_t(srcPitch), c.width, c.height, c.scale, table,
                                   topLeft, std::size_t(hostWidth) * 4);
  int wrong = 0, touched = 0;
  for (int y = 0; y < hostHeight; ++y)
    for (int x = 0; x < hostWidth; ++x) {
      const int sx = x - margin, sy = y - margin;
      const bool inside = sx >= 0 && sy >= 0 && sx < c.width * c.scale && sy < c.height * c.scale;
      const std::uint32_t got = host[std::size_t(y * hostWidth + x)];
      if (!inside) {
        touched += got != Guard;
        continue;
      }
      wrong += got != table[src[std::size_t((sy / c.scale) * srcPitch + sx / c.scale)]];
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(touched, 0);

  // The plain converter gives the same rows.
  std::vector<std::uint32_t> fast(std::size_t(c.width * c.scale)), plain(fast.size());
  w16::backend::convertIndexedRow(src.data(), c.width, c.scale, table, fast.data());
  w16::backend::convertIndexedRowPlain(src.data(), c.width, c.scale, table, plain.data());
  EXPECT_EQ(fast, plain);
}

// Widths around the 64 pixels converted at a time; the scales of a host window.
INSTANTIATE_TEST_SUITE_P(Sizes, PixelConvert,
                         ::testing::Values(Case{1, 1, 1}, Case{7, 3, 1}, Case{63, 2, 1}, Case{64, 2, 1},
                                           Case{65, 2, 1}, Case{200, 3, 1}, Case{1024, 2, 1}, Case{1, 2, 2},
                                           Case{33, 2, 2}, Case{64, 1, 2}, Case{129, 3, 2}, Case{9, 2, 3},
                                           Case{70, 2, 4}, Case{5, 2, 7}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  "_scale" + std::to_string(info.param.scale);
                         });

}  // namespace
