// The one-pass blits against conversion followed by the reference raster
// operation, at every vector level the host can run.
#include "gdi/blit_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gdi/rop_kernel.h"

using namespace w16::gdi;

// The expected rows come from convertRow and then ropRowGeneric, one row at a time, and blitRows
// has to give the same bytes in one call. It may also return false for a combination, but then the
// target must be untouched.
TEST(BlitRows, EveryPassEqualsConversionThenTheRasterOperation) {
  std::mt19937 random(5);
  struct Conversion {
    SourceConversion conv;
    int srcBits, dstBits;
  };
  std::vector<Conversion> conversions(3);
  // The three entries pair a conversion with the pixel depth on both sides: 8 to 8 bits, 8 bits to
  // mono, and mono to 8 bits.
  conversions[0] = {SourceConversion{}, 8, 8};
  conversions[1].conv.kind = SourceConversion::ToMono;
  conversions[1].conv.background = 255;
  conversions[1].srcBits = 8, conversions[1].dstBits = 1;
  conversions[2].conv.kind = SourceConversion::FromMono;
  conversions[2].conv.zero = 3, conversions[2].conv.one = 250;
  conversions[2].srcBits = 1, conversions[2].dstBits = 8;
  const std::vector<SimdLevel> levels = hostSimdLevels();
  const BYTE indices[] = {0xCC, 0x33, 0x88, 0xEE, 0x66, 0x5A, 0x00};
  for (SimdLevel level : levels)
    for (const Conversion& c : conversions)
      for (BYTE index : indices)
        for (std::size_t n :
             {std::size_t(1), std::size_t(31), std::size_t(64), std::size_t(130), std::size_t(600)}) {
          SCOPED_TRACE(testing::Message() << "level " << int(level) << ", conversion " << int(c.conv.kind)
                                          << ", index " << int(index) << ", width " << n);
          const int rows = 3;
          // The two strides differ from each other and from n, so mixing them up or writing past a
          // row's end changes bytes that the comparison covers.
          const std::size_t srcStride = n + 7, dstStride = n + 13;
          const BYTE srcMask = BYTE((1u << c.srcBits) - 1), dstMask = BYTE((1u << c.dstBits) - 1);
          std::vector<BYTE> src(srcStride * rows), dst(dstStride * rows);
          // About a third of the 8-bit source bytes are forced to 255, the background that ToMono
          // looks for; plain random bytes would hit it only once in 256.
          for (BYTE& b : src) b = BYTE(random() % 3 == 0 ? 255 : random()) & srcMask;
          for (BYTE& b : dst) b = BYTE(random()) & dstMask;
          // The expected rows start as a copy of the target, because a raster operation may read
          // the old target pixel.
          std::vector<BYTE> expected = dst;
          std::vector<BYTE> converted(n);
          for (int y = 0; y < rows; ++y) {
            convertRow(c.conv, src.data() + std::size_t(y) * srcStride, converted.data(), n);
            ropRowGeneric(index, expected.data() + std::size_t(y) * dstStride, converted.data(), nullptr, n,
                          dstMask);
          }
          const std::vector<BYTE> before = dst;
          if (blitRows(index, c.conv, dst.data(), dstStride, src.data(), srcStride, rows, n, dstMask, level))
            EXPECT_EQ(dst, expected);  // the gaps between rows included: they stay
          else
            EXPECT_EQ(dst, before);
        }
}
