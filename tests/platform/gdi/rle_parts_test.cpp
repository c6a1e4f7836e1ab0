// RLE pictures are decoded only where they are drawn: a huge declared size
// costs nothing beyond the drawn part, and every part drawn matches the
// same picture drawn from plain rows.
#include <sys/resource.h>

#include <random>

#include "gdi/dib_format.h"
#include "gdi_fixture.h"
#include "platform/gdi/dib_builder.h"

namespace {

using namespace w16::gdi;

std::vector<RGBQUAD> sixteenColours() {
  std::vector<RGBQUAD> t;
  for (int i = 0; i < 16; ++i) t.push_back(RGBQUAD{BYTE(i * 16), BYTE(255 - i * 16), BYTE(i * 7), 0});
  return t;
}

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A stream of encoded and absolute runs, one row ended early, one delta and
// an early end of bitmap, so that skipped pixels are part of every picture.
std::vector<BYTE> makeStream(bool nibbles, int width, int rows) {
  std::mt19937 random(7);
  std::vector<BYTE> s;
  auto value = [&] { return BYTE(random() % 16); };
  for (int y = 0; y < rows - 3; ++y) {
    if (y == 5) {  // a short row
      s.insert(s.end(), {4, BYTE(nibbles ? 0x3A : 3), 0, 0});
      continue;
    }
    if (y == 9) {  // a delta from column 6 of this row to column 11 two rows on
      s.insert(s.end(), {6, BYTE(nibbles ? 0x77 : 7), 0, 2, 5, 2});
      y += 2;
      for (int x = 11; x < width;) {
        const int n = std::min(width - x, 9);
        s.insert(s.end(), {BYTE(n), BYTE(nibbles ? 0x12 : 2)});
        x += n;
      }
      s.insert(s.end(), {0, 0});
      continue;
    }
    for (int x = 0; x < width;) {
      const int n = std::min(width - x, 3 + int(random() % 10));
      if (n < 3 || random() % 2) {  // an absolute run is at least 3 long
        s.insert(s.end(), {BYTE(n), nibbles ? BYTE(value() << 4 | value()) : value()});
      } else {
        s.insert(s.end(), {0, BYTE(n)});
        const int bytes = nibbles ? (n + 1) / 2 : n;
        for (int i = 0; i < bytes; ++i) s.push_back(nibbles ? BYTE(value() << 4 | value()) : value());
        if (bytes & 1) s.push_back(0);
      }
      x += n;
    }
    s.insert(s.end(), {0, 0});
  }
  s.insert(s.end(), {0, 1});
  return s;
}

class RleParts : public GdiTest {};

TEST_F(RleParts, AHugePictureDrawnSmallCostsOnlyWhatIsDrawn) {
  for (DWORD compression : {DWORD(BI_RLE8), DWORD(BI_RLE4)}) {
    // 32767 x 32767 pixels in ten bytes: five pixels of colour 9, then the end.
    TestDib dib = makeDib(32767, 1, compression == BI_RLE8 ? 8 : 4, sixteenColours(), compression);
    dib.header()->bmiHeader.biHeight = 32767;
    dib.bits = {5, BYTE(compression == BI_RLE8 ? 9 : 0x99), 0, 0, 0, 1};
    auto m = memoryDc(16, 16);
    fill(m.bitmap, {1});
    const long before = peakKilobytes();
    ASSERT_EQ(StretchDIBits(m.dc, 0, 0, 16, 16, 0, 0, 16, 16, dib.bits.data(), DWORD(dib.bits.size()),
                            dib.header(), DWORD(dib.info.size()), DIB_RGB_COLORS, SRCCOPY),
              32767);
    EXPECT_LT(peakKilobytes() - before, 64 * 1024) << compression;
    const BYTE ink = pixel(m.bitmap, 0, 15), ground = pixel(m.bitmap, 5, 15);
    EXPECT_NE(ink, ground);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(pixel(m.bitmap, x, 15), ink) << x;
    EXPECT_EQ(pixel(m.bitmap, 7, 3), ground);
    // The stream is still checked whole: one that runs past its end is refused.
    dib.bits = {5, 9, 0, 0};
    EXPECT_EQ(StretchDIBits(m.dc, 0, 0, 16, 16, 0, 0, 16, 16, dib.bits.data(), DWORD(dib.bits.size()),
                            dib.header(), DWORD(dib.info.size()), DIB_RGB_COLORS, SRCCOPY),
              0);
  }
}

TEST_F(RleParts, EveryDrawnPartMatchesThePictureFromPlainRows) {
  constexpr int W = 150, H = 30;  // wide enough for the long stores of short runs
  struct Case {
    const char* what;
    int x, y, w, h, xSrc, ySrc, wSrc, hSrc;
    DWORD rop;
    RECT clip;  // of the 64 x 48 target
  };
  const Case cases[] = {
      {"whole", 2, 3, W, H, 0, 0, W, H, SRCCOPY, {0, 0, 64, 48}},
      {"cut by the target's left and top", -7, -5, W, H, 0, 0, W, H, SRCCOPY, {0, 0, 64, 48}},
      {"source part", 4, 4, 20, 12, 9, 6, 20, 12, SRCCOPY, {0, 0, 64, 48}},
      {"clipped", 0, 0, W, H, 0, 0, W, H, SRCCOPY, {13, 8, 27, 21}},
      {"source beyond the picture", 10, 10, 30, 25, 20, 15, 30, 25, SRCCOPY, {0, 0, 64, 48}},
      {"other raster operation", 3, 2, W, H, 0, 0, W, H, SRCINVERT, {9, 5, 30, 40}},
      {"enlarged", 0, 0, 64, 48, 5, 4, 20, 15, SRCCOPY, {17, 11, 40, 30}},
      {"shrunk and mirrored", 50, 0, -20, 15, 0, 0, W, H, SRCCOPY, {36, 2, 46, 13}},
  };
  for (bool nibbles : {false, true}) {
    const std::vector<BYTE> stream = makeStream(nibbles, W, H);
    std::vector<BYTE> pixels;
    ASSERT_TRUE(nibbles ? decodeRle4(stream.data(), stream.size(), W, H, pixels)
                        : decodeRle8(stream.data(), stream.size(), W, H, pixels));
    // The same picture as plain 8-bit rows, bottom row first.
    TestDib plain = makeDib(W, H, 8, sixteenColours());
    const std::size_t stride = (W + 3) & ~3;
    for (int y = 0; y < H; ++y)
      std::memcpy(plain.bits.data() + std::size_t(H - 1 - y) * stride, pixels.data() + std::size_t(y) * W, W);
    TestDib rle = makeDib(W, H, nibbles ? 4 : 8, sixteenColours(), nibbles ? BI_RLE4 : BI_RLE8);
    rle.bits = stream;
    auto source = memoryDc(W, H);
    StretchDIBits(source.dc, 0, 0, W, H, 0, 0, W, H, plain.bits.data(), DWORD(plain.bits.size()),
                  plain.header(), DWORD(plain.info.size()), DIB_RGB_COLORS, SRCCOPY);
    for (const Case& c : cases) {
      auto expected = memoryDc(64, 48), got = memoryDc(64, 48);
      for (auto* m : {&expected, &got}) {
        fill(m->bitmap, {3, 5, 7});
        IntersectClipRect(m->dc, c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
      }
      // A bottom-up picture counts source rows from its bottom.
      StretchBlt(expected.dc, c.x, c.y, c.w, c.h, source.dc, c.xSrc, H - c.ySrc - c.hSrc, c.wSrc, c.hSrc,
                 c.rop);
      StretchDIBits(got.dc, c.x, c.y, c.w, c.h, c.xSrc, c.ySrc, c.wSrc, c.hSrc, rle.bits.data(),
                    DWORD(rle.bits.size()), rle.header(), DWORD(rle.info.size()), DIB_RGB_COLORS, c.rop);
      EXPECT_EQ(surfaceOf(got.bitmap).pixels, surfaceOf(expected.bitmap).pixels)
          << c.what << (nibbles ? " (RLE4)" : " (RLE8)");
    }
  }
}

}  // namespace
