// The clipboard's bitmaps as the host's PNG and BMP images and back: a
// palette picture keeps its indices and colours, files that lie are refused.
#include "backend/host_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using w16::backend::Bytes;

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// An 8-bit payload of 5 x 3 pixels (rows padded to 8) with 256 colours.
Bytes palettePayload() {
  Bytes p(40 + 1024 + 8 * 3, 0);
  put32(p, 0, 40);
  put32(p, 4, 5);
  put32(p, 8, 3);
  p[12] = 1;
  p[14] = 8;
  put32(p, 20, 24);
  put32(p, 32, 256);
  for (int i = 0; i < 256; ++i) {
    p[40 + 4 * std::size_t(i)] = std::uint8_t(i);            // blue
    p[40 + 4 * std::size_t(i) + 1] = std::uint8_t(255 - i);  // green
    p[40 + 4 * std::size_t(i) + 2] = std::uint8_t(i * 7);    // red
  }
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      p[40 + 1024 + 8 * std::size_t(y) + std::size_t(x)] = std::uint8_t(17 * x + 60 * y);
  return p;
}

TEST(HostImage, PalettePictureKeepsItsIndicesThroughPngAndBmp) {
  const Bytes payload = palettePayload();
  const auto png = w16::backend::payloadToPng(payload);
  ASSERT_TRUE(png);
  EXPECT_EQ(std::memcmp(png->data() + 1, "PNG", 3), 0);
  const auto back = w16::backend::pngToPayload(*png);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, payload);

  const auto bmp = w16::backend::bmpToPayload(*w16::backend::payloadToBmp(payload));
  ASSERT_TRUE(bmp);
  // A bitmap file comes back in true colour, pixel for pixel.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const std::uint8_t index = payload[40 + 1024 + 8 * std::size_t(y) + std::size_t(x)];
      const std::uint8_t* rgb = bmp->data() + 40 + 16 * std::size_t(y) + 3 * std::size_t(x);
      EXPECT_EQ(std::memcmp(rgb, payload.data() + 40 + 4 * index, 3), 0) << x << "," << y;
    }
}

TEST(HostImage, TrueColourPngComesBackBottomUp) {
  // 2 x 2: top row red, green; bottom row blue, white (24-bit payload, rows of 8 bytes).
  Bytes p(40 + 16, 0);
  put32(p, 0, 40);
  put32(p, 4, 2);
  put32(p, 8, 2);
  p[12] = 1;
  p[14] = 24;
  put32(p, 20, 16);
  const std::uint8_t bottom[6] = {255, 0, 0, 255, 255, 255}, top[6] = {0, 0, 255, 0, 255, 0};
  std::memcpy(p.data() + 40, bottom, 6);
  std::memcpy(p.data() + 48, top, 6);
  const auto png = w16::backend::payloadToPng(p);
  ASSERT_TRUE(png);
  const auto back = w16::backend::pngToPayload(*png);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, p);
}

TEST(HostImage, FilesThatLieAreRefused) {
  Bytes bmp = *w16::backend::payloadToBmp(palettePayload());
  struct Lie {
    const char* what;
    std::size_t at;
    std::uint32_t value;
  };
  for (const Lie& lie : {Lie{"pixels past the end", 10, 0xFFFF}, Lie{"a huge width", 18, 100000},
                         Lie{"a run-length file", 30, 1}, Lie{"300 colours", 46, 300}}) {
    Bytes bad = bmp;
    put32(bad, lie.at, lie.value);
    EXPECT_FALSE(w16::backend::bmpToPayload(bad)) << lie.what;
  }
  Bytes truncated = bmp;
  truncated.resize(bmp.size() - 5);
  EXPECT_FALSE(w16::backend::bmpToPayload(truncated));
  Bytes png = *w16::backend::payloadToPng(palettePayload());
  png.resize(png.size() / 2);
  EXPECT_FALSE(w16::backend::pngToPayload(png));
  EXPECT_FALSE(w16::backend::pngToPayload(Bytes{1, 2, 3}));
}

}  // namespace
