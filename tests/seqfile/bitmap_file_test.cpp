// Checking bitmap files before they are drawn: header forms, top-down rows,
// and files shorter than they claim.
#include "seqfile/bitmap_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bmp_builder.h"

namespace {

// Passes handmade files from makeBmp to openBitmapFile and checks the view it returns, or that it
// returns none. A good file yields a 40-byte header, a four-byte colour table and rows from the
// bottom up, whatever form it had. The view's bits can point into the caller's string, so that
// string has to outlive the view.
std::optional<BitmapFileView> open(std::string& bytes) {
  return openBitmapFile(reinterpret_cast<BYTE*>(bytes.data()), bytes.size());
}

TEST(BitmapFile, CoreHeaderBecomesTheInfoFormWithFourByteColours) {
  BmpSpec spec;
  spec.width = 5, spec.height = 3, spec.bitsPixel = 4, spec.coreHeader = true;
  spec.colours = std::vector<RGBQUAD>(16, RGBQUAD{1, 2, 3, 0});
  spec.colours[5] = RGBQUAD{10, 20, 30, 0};
  std::string bytes = makeBmp(spec);
  auto view = open(bytes);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->info.header.biSize, 40u);
  EXPECT_EQ(view->width, 5u);
  EXPECT_EQ(view->height, 3u);
  EXPECT_EQ(view->info.header.biBitCount, 4);
  EXPECT_EQ(view->colourCount, 16);
  EXPECT_EQ(view->info.colours[5].rgbBlue, 10);
  EXPECT_EQ(view->info.colours[5].rgbRed, 30);
  EXPECT_EQ(view->infoSize, 40u + 16 * 4);
  // The pixels stay where the file has them, at 14 + 12 + 48 = 74, while infoSize describes the
  // converted header and table, 40 + 64 = 104.
  EXPECT_EQ(view->bits, reinterpret_cast<const BYTE*>(bytes.data()) + 14 + 12 + 16 * 3);
}

TEST(BitmapFile, TopDownRowsAreTurnedBottomUp) {
  BmpSpec spec;
  spec.width = 4, spec.height = 3, spec.bitsPixel = 8, spec.topDown = true;
  spec.pixel = [](int, int y) { return DWORD(10 + y); };  // row y (from the top) holds 10 + y
  std::string bytes = makeBmp(spec);
  auto view = open(bytes);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->info.header.biHeight, 3);
  EXPECT_EQ(view->height, 3u);
  // Four pixels at 8 bits fill a row of exactly 4 bytes, so the rows start at 0, 4 and 8 without
  // padding.
  EXPECT_EQ(view->bits[0], 12);  // bottom row first now
  EXPECT_EQ(view->bits[4], 11);
  EXPECT_EQ(view->bits[8], 10);
}

TEST(BitmapFile, RefusesWhatItCannotReadWithinTheFile) {
  BmpSpec eightBit;
  eightBit.width = 6, eightBit.height = 4, eightBit.bitsPixel = 8;
  const std::string whole = makeBmp(eightBit);  // 14 + 40 + 1024 + 4 x 8
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not BM", "XM" + whole.substr(2)},
      {"file header only", whole.substr(0, 14)},
      {"info header cut", whole.substr(0, 40)},
      {"colour table cut", whole.substr(0, 54 + 1000)},
      {"last pixel row cut", whole.substr(0, whole.size() - 1)},
      {"header size 20",
       [&] {
         std::string b = whole;
         // The low byte of the header size: 40 becomes 20, neither of the two forms that are read.
         b[14] = 20;
         return b;
       }()},
      {"negative width",
       [&] {
         std::string b = whole;
         // The top byte of the 32-bit width: 6 becomes 0x80000006, which is negative as a signed
         // number.
         b[21] = char(0x80);
         return b;
       }()},
      {"height of 2^31 rows",
       [&] {
         std::string b = whole;
         // The height becomes 0x7F000000, and at 8 bytes a row the pixel size no longer fits in 32
         // bits.
         b[22] = b[23] = b[24] = 0, b[25] = char(0x7F);
         return b;
       }()},
      {"pixel offset past the end",
       [&] {
         std::string b = whole;
         // The offset goes from 1078 to 65535, while the file ends at 1110.
         b[10] = char(0xFF), b[11] = char(0xFF);
         return b;
       }()},
  };
  for (Case& c : cases) EXPECT_FALSE(open(c.bytes)) << c.what;
  // The unchanged file must open, or the refusals above would prove nothing about the damage done
  // to each copy.
  std::string copy = whole;
  EXPECT_TRUE(open(copy));
}

TEST(BitmapFile, ColourTableSizeFollowsDepthAndColoursUsed) {
  struct Case {
    int bits;
    int coloursGiven;  // 0: the full table
    int expected;
  } cases[] = {{1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {8, 20, 20}, {24, 0, 0}, {24, 3, 3}};
  for (const Case& c : cases) {
    BmpSpec spec;
    spec.width = 3, spec.height = 2, spec.bitsPixel = c.bits;
    // With no colours given, makeBmp writes a full table up to 8 bits and a colour count of 0; at
    // 24 bits it writes no table.
    if (c.coloursGiven) spec.colours = std::vector<RGBQUAD>(std::size_t(c.coloursGiven), RGBQUAD{9, 9, 9, 0});
    std::string bytes = makeBmp(spec);
    auto view = open(bytes);
    ASSERT_TRUE(view) << c.bits;
    EXPECT_EQ(view->colourCount, c.expected) << c.bits << " bits, " << c.coloursGiven;
    EXPECT_EQ(view->infoSize, DWORD(40 + 4 * c.expected));
  }
}

}  // namespace
